/*
 * Feeds the shared speech toggles from three object references instead of lookups by name. Each
 * getter gives null when its reference is empty or the object lacks the component, and the shared
 * toggles check for that before using the result. The start hook initializes speech, then clears
 * both flags, whatever the content loaded into them, and arms names once the label is found.
 */
#include "speech/tts_forscroll.h"

#include "platform/content/reflection.h"

void tts_forscroll::describe(bq::class_builder<tts_forscroll>& b) {
  BQ_FIELD(b, stringToEdit);
  BQ_FIELD(b, Audio_speak);
  BQ_FIELD(b, Audio_objectname);
  BQ_FIELD(b, Audioicon1);
  BQ_FIELD(b, Audioiobj);
  BQ_FIELD(b, contant);
  BQ_FIELD(b, c);
  BQ_FIELD(b, colorsel);
  BQ_OP(b, play);
  BQ_OP(b, play_obj);
  BQ_OP(b, play_objectname);
}

bq::image* tts_forscroll::description_icon() const {
  return Audioicon1 ? Audioicon1->get_component<bq::image>() : nullptr;
}

bq::image* tts_forscroll::name_icon() const {
  return Audioiobj ? Audioiobj->get_component<bq::image>() : nullptr;
}

bq::text_label* tts_forscroll::description_label() const {
  return contant ? contant->get_component<bq::text_label>() : nullptr;
}

void tts_forscroll::start() {
  start_speech();
  Audio_speak = false;
  Audio_objectname = false;
  auto* label = description_label();
  if (!label) return;
  stringToEdit = label->text;
  colorsel = on_tint;
  // Names are armed by the flag alone: the icon keeps its tint until pressed.
  Audio_objectname = true;
}

void tts_forscroll::on_gui() { colorsel = {0, 255, 255, 255}; }

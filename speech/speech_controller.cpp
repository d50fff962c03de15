/*
 * Runs the two speech toggles and passes text to the engine's speech service. play and toggle_name
 * each flip their own flag and tint their icon, reached through virtual getters so that a variant
 * can supply its own objects. Both cut the voice off when switched off.
 */
#include "speech/speech_controller.h"

#include "model/scene_names.h"
#include "platform/scene/engine_context.h"
#include "platform/scene/scene.h"
#include "platform/services/services.h"
#include "platform/services/speech.h"

bq::speech& speech_controller::service() const { return *engine().services->speech; }

bq::image* speech_controller::image_named(const char* name) const {
  auto* o = owner_scene().find(name);
  return o ? o->get_component<bq::image>() : nullptr;
}

bq::image* speech_controller::description_icon() const {
  return image_named(scene_names::description_audio_icon);
}

bq::image* speech_controller::name_icon() const {
  return image_named(scene_names::name_audio_icon);
}

bq::text_label* speech_controller::description_label() const {
  auto* o = owner_scene().find(scene_names::description_label);
  return o ? o->get_component<bq::text_label>() : nullptr;
}

void speech_controller::start_speech() { service().initialize("en-US"); }

void speech_controller::play() {
  // The flag follows the presses, not the voice: a press while it is set switches off even when
  // the text has been read to its end.
  if (Audio_speak) {
    Audio_speak = false;
    auto* icon = description_icon();
    if (!icon) return;
    icon->color = c;
    stop_speech();
    return;
  }
  Audio_speak = true;
  auto* label = description_label();
  if (!label) return;
  // The label is read at the press, so a text changed later is not spoken until play is switched
  // on again.
  stringToEdit = label->text;
  auto* icon = description_icon();
  if (!icon) return;
  icon->color = colorsel;
  service().speak(stringToEdit);
}

void speech_controller::play_obj(const std::string& obj_inputText) {
  stop_speech();
  service().speak(obj_inputText);
}

void speech_controller::toggle_name() {
  if (Audio_objectname) {
    Audio_objectname = false;
    auto* icon = name_icon();
    if (!icon) return;
    icon->color = c;
    stop_speech();
    return;
  }
  Audio_objectname = true;
  // Switching names on says nothing by itself; it only sets the flag and the tint.
  if (auto* icon = name_icon()) icon->color = colorsel;
}

void speech_controller::stop_speech() { service().stop(); }

void speech_controller::on_application_quit() { service().shutdown(); }

void speech_controller::start_toggles_off() {
  // Replaces any colorsel from the content; c, the off tint, is left as it is.
  colorsel = on_tint;
  start_speech();
  Audio_speak = false;
  Audio_objectname = false;
}

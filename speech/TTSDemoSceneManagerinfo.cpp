#include "speech/TTSDemoSceneManagerinfo.h"

#include "platform/content/reflection.h"

void TTSDemoSceneManagerinfo::describe(bq::class_builder<TTSDemoSceneManagerinfo>& b) {
  BQ_FIELD(b, stringToEdit);
  BQ_FIELD(b, Audio_speak);
  BQ_FIELD(b, Audio_objectname);
  BQ_FIELD(b, c);
  BQ_FIELD(b, colorsel);
  BQ_OP(b, play);
  BQ_OP(b, play_obj);
  BQ_OP(b, play_objectname);
}

void TTSDemoSceneManagerinfo::start() {
  colorsel = on_tint;
  start_speech();
  Audio_speak = false;
  Audio_objectname = false;
}

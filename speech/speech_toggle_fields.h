// The content fields and operations shared by the speech controllers whose
// toggles are found by name, listed once for each class's table.
#pragma once

#include "platform/content/reflection.h"

template <class T>
void describe_toggles(bq::class_builder<T>& b) {
  BQ_FIELD(b, stringToEdit);
  BQ_FIELD(b, Audio_speak);
  BQ_FIELD(b, Audio_objectname);
  BQ_FIELD(b, c);
  BQ_FIELD(b, colorsel);
  BQ_OP(b, play);
  BQ_OP(b, play_obj);
  BQ_OP(b, play_objectname);
}

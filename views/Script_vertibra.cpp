/*
 * Shows one of two models and hides the other, with both button operations going through one
 * helper.
 */
#include "views/Script_vertibra.h"

#include "platform/content/reflection.h"

void Script_vertibra::describe(bq::class_builder<Script_vertibra>& b) {
  BQ_FIELD(b, vertibrag);
  BQ_FIELD(b, skeleton);
  BQ_OP(b, click);
  BQ_OP(b, click_return);
}

void Script_vertibra::click() { show_vertebrae(true); }

void Script_vertibra::click_return() { show_vertebrae(false); }

void Script_vertibra::show_vertebrae(bool show) {
  // Without the vertebra set, the skeleton stays as it is.
  if (!vertibrag) return;
  vertibrag->set_active(show);
  if (skeleton) skeleton->set_active(!show);
}

/*
 * The wait reads timet as it begins and change_waited raises it afterwards, so the longer time
 * applies only from the next change.
 */
#include "navigation/SmoothOrbitViewchanger12.h"

#include "model/scene_names.h"
#include "navigation/view_change_table.h"
#include "platform/scene/scene.h"

void SmoothOrbitViewchanger12::describe(bq::class_builder<SmoothOrbitViewchanger12>& b) {
  describe_view_change(b, moving_kind::content);
}

void SmoothOrbitViewchanger12::start() { make_ready(); }

void SmoothOrbitViewchanger12::ready_steps() {
  timet = 1.5f;
  prepare();
  auto* pivot = owner_scene().find(scene_names::view_pivot);
  tempTarget = pivot ? &pivot->transform() : nullptr;
  // Turns the speed into a per-frame fraction, the default 1 becoming 0.1; make_ready's single run
  // keeps it from shrinking again.
  CamMovingSpeed /= 10;
}

void SmoothOrbitViewchanger12::onclick() {
  make_ready();
  hold_presses(true);
  start_view_change();
}

void SmoothOrbitViewchanger12::change_waited() {
  hold_presses(false);
  // Only the opening view is quick; later returns to the whole model take longer.
  timet = 2.5f;
}

/*
 * Start and click both go through make_ready, so a click that comes before start still finds the
 * view prepared.
 */
#include "navigation/SmoothOrbitViewchanger.h"

#include "model/scene_names.h"
#include "navigation/view_change_table.h"
#include "platform/scene/scene.h"

void SmoothOrbitViewchanger::describe(bq::class_builder<SmoothOrbitViewchanger>& b) {
  describe_view_change(b, moving_kind::content);
}

void SmoothOrbitViewchanger::start() { make_ready(); }

void SmoothOrbitViewchanger::ready_steps() {
  // A part's flight is always quick, whatever the content holds.
  CamMovingSpeed = 6;
  prepare();
  auto* pivot = owner_scene().find(scene_names::view_pivot);
  tempTarget = pivot ? &pivot->transform() : nullptr;
  // 6 / 10 gives 0.6: each update closes 60% of what is left, whatever speed was set before.
  CamMovingSpeed /= 10;
}

void SmoothOrbitViewchanger::onclick() {
  make_ready();
  hold_presses(true);
  start_view_change();
}

void SmoothOrbitViewchanger::change_waited() { hold_presses(false); }

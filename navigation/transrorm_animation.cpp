/*
 * Plays the opening view as if it had been clicked: start calls onclick itself, and change_began
 * swaps the camera's target before the wait starts.
 */
#include "navigation/transrorm_animation.h"

#include "navigation/SmoothOrbitCam.h"
#include "navigation/view_change_table.h"
#include "platform/scene/engine_context.h"
#include "platform/ui/ui_event_system.h"

void transrorm_animation::describe(bq::class_builder<transrorm_animation>& b) {
  describe_view_change(b, moving_kind::state);
}

void transrorm_animation::start() {
  make_ready();
  onclick();
}

void transrorm_animation::ready_steps() {
  prepare();
  CamMovingSpeed /= 10;
}

void transrorm_animation::onclick() {
  make_ready();
  auto* orbit = smoothOrbitCam.get();
  auto* ui = engine().ui;
  bool over_ui = ui && ui->is_pointer_over_ui();
  // Only a camera with UiBlocksInteraction set refuses a click over the UI; with no camera the
  // change still runs.
  if (orbit && orbit->UiBlocksInteraction && over_ui) return;
  start_view_change();
}

void transrorm_animation::change_began() {
  if (auto* orbit = smoothOrbitCam.get()) orbit->target = tempTarget;
}

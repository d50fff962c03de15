/*
 * Handles presses and taps on one vertebra, sharing the selection with its siblings through
 * objeselected on the holder that Vertibrak names. A press only registers the object with the
 * touch router, or flies the camera when it comes during a double tap on the selected vertebra.
 * backclick() then makes the actual change, selecting or releasing, so a press alone leaves
 * objeselected untouched.
 */
#include "views/Script_qVertibraiclick.h"

#include "model/scene_names.h"
#include "navigation/SmoothOrbitViewchanger.h"
#include "navigation/orbit_rig.h"
#include "navigation/touchman.h"
#include "platform/content/reflection.h"
#include "views/explorer_steps.h"
#include "views/scriptVertibraMain.h"

using bq::component_on;

namespace {

// Both floating buttons of the rig, the info button (1) and the parent button (2).
bool fade_buttons(const bq::scene& s, bool show) {
  auto* rig = orbit_rig(s);
  if (!rig) return false;
  rig->fadeval(show, 1, floating_button::info);
  rig->fadeval(show, 1, floating_button::parent);
  return true;
}

}  // namespace

void Script_qVertibraiclick::describe(bq::class_builder<Script_qVertibraiclick>& b) {
  BQ_FIELD(b, Info);
  BQ_FIELD(b, Vertibrak);
  BQ_FIELD(b, dr_CameraSystem);
  BQ_FIELD(b, select_m);
  BQ_OP(b, search_calltoSmoth);
  BQ_OP(b, backclick);
}

void Script_qVertibraiclick::on_pointer_down() {
  if (!explorer_steps::pointer_ray_hits(*this) || IsPointerOverUIObject()) return;
  auto* router = component_on<touchman>(dr_CameraSystem);
  auto* holder = component_on<scriptVertibraMain>(Vertibrak);
  if (!router || !holder) return;
  // A press while dobletapzom is set returns either way, so it is not registered as a new tap,
  // even on a vertebra that is not selected.
  if (router->dobletapzom) {
    if (holder->objeselected == object().name) search_calltoSmoth();
    return;
  }
  router->startdoublezoom();
  router->objclickcalltoknow = true;
  router->objectname = object().name;
  holder->selectedobj = true;
}

bool Script_qVertibraiclick::IsPointerOverUIObject() const {
  return explorer_steps::pointer_over_ui(*this);
}

void Script_qVertibraiclick::search_calltoSmoth() {
  if (auto* view = object().get_component<SmoothOrbitViewchanger>()) view->onclick();
}

void Script_qVertibraiclick::backclick() {
  auto* holder = component_on<scriptVertibraMain>(Vertibrak);
  if (!holder) return;
  // Read before refesh(), so the choice between selecting and releasing rests on the selection as
  // the tap found it.
  const bool was_selected = holder->objeselected == object().name;
  holder->refesh();
  auto& s = owner_scene();
  if (was_selected) {
    holder->objeselected = "xyz";
    holder->selectedobj = false;
    fade_buttons(s, false);
    return;
  }
  if (!fade_buttons(s, true)) return;
  if (!explorer_steps::paint(object(), select_m)) return;
  if (!explorer_steps::set_label(s, scene_names::title_label, object().name)) return;
  if (!explorer_steps::set_label(s, scene_names::description_label, Info)) return;
  // Written last, so a vertebra counts as selected only once its buttons, paint and texts are all
  // in place.
  holder->objeselected = object().name;
}

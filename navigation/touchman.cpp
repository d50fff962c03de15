/*
 * Turns the first touch into a tap on a part, a tap on empty space or nothing, using flags
 * gathered while it is down. The began phase clears the way for a tap and notes whether the finger
 * is over the UI, moved marks a drag, and ended resolves the flags and then resets them. hand_off
 * runs only if objclickcalltoknow was set before the lift, and it finds the part by objectname.
 * While cut names a view that is found, taps work on that view's cavitiman and cavityclick instead
 * of kmain and knowobjects.
 */
#include "navigation/touchman.h"

#include "model/conhide.h"
#include "model/kmain.h"
#include "model/knowobjects.h"
#include "model/layermenu_script.h"
#include "model/scene_names.h"
#include "model/viewpanhide.h"
#include "navigation/SmoothOrbitCam.h"
#include "navigation/orbit_rig.h"
#include "platform/content/reflection.h"
#include "platform/core/log.h"
#include "platform/input/input_state.h"
#include "platform/render/camera.h"
#include "platform/scene/engine_context.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_event_system.h"
#include "views/Script_qVertibraiclick.h"
#include "views/cavitiman.h"
#include "views/cavityclick.h"

namespace {

using bq::component_on;

// Orbit camera pan gain for an orthographic size: slower when zoomed in.
float pan_speed_for(float size) {
  if (size >= 9) return 0.1f;
  // This bound alone is strict: size 6 pans at 0.05, while 3 and 9 take the faster gain of their
  // own band.
  if (size > 6) return 0.08f;
  if (size >= 3) return 0.05f;
  return 0.02f;
}

}  // namespace

void touchman::describe(bq::class_builder<touchman>& b) {
  BQ_FIELD(b, objectcanselect);
  BQ_FIELD(b, uiBlockingforallmenu);
  BQ_FIELD(b, objclickcalltoknow);
  BQ_FIELD(b, allhidetap);
  BQ_FIELD(b, dobletapzom);
  BQ_FIELD(b, Gameo);
  BQ_FIELD(b, slidemenu);
  BQ_FIELD(b, layermenu);
  BQ_FIELD(b, infoh);
  BQ_STATE(b, c);
  BQ_STATE(b, cp);
  BQ_FIELD(b, objectname);
  BQ_FIELD(b, cut);
  BQ_OP(b, startdoublezoom);
  BQ_OP(b, refresh);
}

void touchman::start() {
  dobletapzom = false;
  objectcanselect = true;
  c = owner_scene().find(scene_names::main_camera);
  cp = owner_scene().find(scene_names::camera_system);
}

void touchman::startdoublezoom() {
  dobletapzom = true;
  start_routine("Example", Example());
}

bq::routine touchman::Example() {
  co_await bq::wait_seconds{0.5};
  dobletapzom = false;
}

void touchman::late_update() {
  auto* input = engine().input;
  if (!input || input->touches.empty()) return;
  const bq::touch& first = input->touches.front();
  if (first.phase == bq::touch_phase::began) {
    objectcanselect = true;
    auto* ui = engine().ui;
    uiBlockingforallmenu = ui && ui->is_finger_over_ui(first.finger_id);
  }
  if (first.phase == bq::touch_phase::ended) {
    // Resolving comes first because the decision reads the flags that reset_touch clears.
    resolve_release();
    reset_touch();
  }
  // The platform took the touch away (an incoming call, say): the gesture is
  // over without a tap, so nothing is handed off, but the flags must not carry
  // over or the next tap would count as a drag.
  if (first.phase == bq::touch_phase::canceled) reset_touch();
  if (first.phase == bq::touch_phase::moved) {
    // A false objectcanselect blocks hand_off and a true allhidetap blocks the empty-space tap, so
    // a drag ends in neither.
    objectcanselect = false;
    allhidetap = true;
  }
  if (input->touches.size() == 2) set_pan_speed();
}

void touchman::resolve_release() {
  if (objectcanselect && objclickcalltoknow) hand_off();
  // The UI flag counts only for empty space; a registered press goes to its part even when the
  // finger began over the UI.
  if (!objclickcalltoknow && !allhidetap && !uiBlockingforallmenu) tap_on_empty_space();
}

void touchman::hand_off() {
  auto* pressed = owner_scene().find(objectname);
  // Vertebrae register presses like parts but are not parts of the model.
  if (auto* v = pressed ? pressed->get_component<Script_qVertibraiclick>() : nullptr) {
    v->backclick();
    return;
  }
  auto* view = cut_view();
  if (!view) {
    if (auto* k = pressed ? pressed->get_component<knowobjects>() : nullptr) k->backclick();
    return;
  }
  auto* region = view->get_component<cavitiman>();
  // With a cut view up, a press is handed back only while its region has a selection.
  if (!region || !region->selectedobj) return;
  if (auto* part = pressed ? pressed->get_component<cavityclick>() : nullptr) {
    part->backclick();
    bq::log(" seelect obj backclick");
  }
}

void touchman::tap_on_empty_space() {
  if (auto* menu = component_on<viewpanhide>(slidemenu); menu && menu->conviewd) menu->hidek();
  if (layermenu) {
    // layermenu supplies only a name here; the menu closed is whatever object the scene finds
    // under it, or none.
    auto* found = owner_scene().find(layermenu->name);
    auto* menu = found ? found->get_component<layermenu_script>() : nullptr;
    if (menu && menu->conviewd) menu->hidek();
  }
  // Inside the double-tap window the menus still close, but the selection stays, so a second tap
  // does not drop it.
  if (dobletapzom) return;
  if (auto* view = cut_view()) {
    auto* region = view->get_component<cavitiman>();
    if (region && region->selectedobj) release_cut_part(*region);
    return;
  }
  auto* game = component_on<kmain>(Gameo);
  if (!game || !game->selectedobj) return;
  fade(false, floating_button::info);
  if (auto* info = component_on<conhide>(infoh); info && info->conview) info->hidek();
  fade(false, floating_button::parent);
  // The name kept by kmain, not this router's objectname, decides which part is let go, because
  // this tap registered none.
  auto* part = owner_scene().find(game->objectname);
  if (auto* k = part ? part->get_component<knowobjects>() : nullptr) k->backclick();
}

void touchman::reset_touch() {
  objclickcalltoknow = false;
  objectcanselect = true;
  allhidetap = false;
  uiBlockingforallmenu = false;
}

void touchman::set_pan_speed() {
  auto* cam = component_on<bq::camera>(c);
  auto* orbit = component_on<SmoothOrbitCam>(cp);
  // Reads the camera's current size on each two-finger frame, so the gain follows a pinch as it
  // goes: size 7 gives 0.08.
  if (cam && orbit) orbit->panSpeed = pan_speed_for(cam->orthographic_size);
}

void touchman::release_cut_part(cavitiman& region) {
  if (auto* menu = component_on<viewpanhide>(slidemenu); menu && menu->conviewd) menu->hidek();
  auto* selected = owner_scene().find(region.objeselected);
  auto* part = selected ? selected->get_component<cavityclick>() : nullptr;
  // With no cavityclick found under objeselected, nothing is released and the buttons are left
  // alone.
  if (!part) return;
  part->backclick();
  fade(false, floating_button::info);
  fade(false, floating_button::parent);
}

void touchman::refresh() {
  auto* view = cut_view();
  if (auto* region = view ? view->get_component<cavitiman>() : nullptr) region->refesh();
}

bq::scene_object* touchman::cut_view() const {
  return cut.empty() ? nullptr : owner_scene().find(cut);
}

void touchman::fade(bool show, int which) const {
  if (auto* orbit = orbit_rig(owner_scene())) orbit->fadeval(show, 1, which);
}

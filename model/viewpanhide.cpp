/*
 * Opens and closes a side menu by flags on two animators and keeps conviewd as the record of which
 * state it is in. hidek() toggles and also moves the camera rig's floating buttons;
 * hidek_forinfoclick() and getbackviewmenu() can only close and leave those buttons alone. All
 * three need the outview that start() takes from Canvasob.
 */
#include "model/viewpanhide.h"

#include "model/conhide.h"
#include "model/kmain.h"
#include "model/scene_names.h"
#include "navigation/orbit_rig.h"
#include "platform/content/reflection.h"
#include "platform/scene/lookup_trace.h"
#include "platform/scene/scene.h"

void viewpanhide::describe(bq::class_builder<viewpanhide>& b) {
  BQ_FIELD(b, conviewd);
  BQ_FIELD(b, Canvasob);
  BQ_FIELD(b, outview);
  BQ_FIELD(b, t);
  BQ_FIELD(b, slidemenuout);
  BQ_FIELD(b, infoslid);
  BQ_FIELD(b, go);
  BQ_OP(b, hidek);
  BQ_OP(b, hidek_forinfoclick);
  BQ_OP(b, getbackviewmenu);
}

void viewpanhide::start() {
  conviewd = false;
  if (!bq::found(Canvasob, *this, "start", "Canvasob")) return;
  outview = Canvasob->get_component<bq::animator>();
  if (slidemenuout) t = &slidemenuout->transform();
}

void viewpanhide::hidek() {
  if (!bq::found(outview, *this, "hidek", "outview")) return;
  auto& s = owner_scene();
  if (!conviewd) {
    outview->set_bool("back", true);
    outview->set_bool("seetstop", true);
    auto* own = object().get_component<bq::animator>();
    if (!bq::found(own, *this, "hidek", object().name)) return;
    own->set_bool("back", true);
    conviewd = true;
    auto* rig = orbit_rig(s);
    if (!bq::found(rig, *this, "hidek", scene_names::camera_system)) return;
    // The flags are set one after another, so the last value counts: info and home end up hidden,
    // while parent is cleared here and raised again just below.
    for (auto which : {floating_button::info, floating_button::home, floating_button::parent})
      rig->fadeval(false, 0, which);
    rig->fadeval(true, 0, floating_button::parent);
    return;
  }
  outview->set_bool("back", false);
  // Opening uses the animator on this component's own object, closing finds one by scene name;
  // they are the same animator only while the component sits on that named object.
  auto* menu_animator = bq::component_on<bq::animator>(s, scene_names::side_menu);
  auto* game = bq::component_on<kmain>(go);
  if (!bq::found(menu_animator, *this, "hidek", scene_names::side_menu) ||
      !bq::found(game, *this, "hidek", "go"))
    return;
  menu_animator->set_bool("back", false);
  auto* rig = orbit_rig(s);
  if (!bq::found(rig, *this, "hidek", scene_names::camera_system)) return;
  // The info button comes back only while kmain holds a selected object; home and parent come back
  // either way.
  if (game->selectedobj) rig->fadeval(true, 0, floating_button::info);
  for (auto which : {floating_button::home, floating_button::parent}) rig->fadeval(true, 0, which);
  rig->fadeval(false, 0, floating_button::none);
  conviewd = false;
}

void viewpanhide::hidek_forinfoclick() {
  if (!conviewd || !bq::found(outview, *this, "hidek_forinfoclick", "outview")) return;
  outview->set_bool("back", false);
  conviewd = false;
}

// Unlike hidek_forinfoclick() this does not look at conviewd first, so it also clears the flags of
// a menu that counts as closed. A missing infoslid or conhide is tolerated and just skips the
// details panel.
void viewpanhide::getbackviewmenu() {
  if (!bq::found(outview, *this, "getbackviewmenu", "outview")) return;
  outview->set_bool("back", false);
  auto* menu_animator = bq::component_on<bq::animator>(owner_scene(), scene_names::side_menu);
  if (!bq::found(menu_animator, *this, "getbackviewmenu", scene_names::side_menu)) return;
  menu_animator->set_bool("back", false);
  conviewd = false;
  auto* info = infoslid ? infoslid->get_component<conhide>() : nullptr;
  if (info && info->conview) info->hidek_forinfoclick();
}

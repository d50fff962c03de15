#include "model/viewpanhide.h"

#include "model/conhide.h"
#include "model/kmain.h"
#include "model/scene_names.h"
#include "navigation/orbit_rig.h"
#include "platform/content/reflection.h"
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
  if (!Canvasob) return;
  outview = Canvasob->get_component<bq::animator>();
  if (slidemenuout) t = &slidemenuout->transform();
}

void viewpanhide::hidek() {
  if (!outview) return;
  auto& s = owner_scene();
  if (!conviewd) {
    outview->set_bool("back", true);
    outview->set_bool("seetstop", true);
    auto* own = object().get_component<bq::animator>();
    if (!own) return;
    own->set_bool("back", true);
    conviewd = true;
    rig_fade(s, false, floating_button::info) && rig_fade(s, false, floating_button::home) &&
        rig_fade(s, false, floating_button::parent) && rig_fade(s, true, floating_button::parent);
    return;
  }
  outview->set_bool("back", false);
  auto* menu = s.find(scene_names::side_menu);
  auto* menu_animator = menu ? menu->get_component<bq::animator>() : nullptr;
  auto* game = go ? go->get_component<kmain>() : nullptr;
  if (!menu_animator || !game) return;
  menu_animator->set_bool("back", false);
  if (game->selectedobj && !rig_fade(s, true, floating_button::info)) return;
  if (rig_fade(s, true, floating_button::home) && rig_fade(s, true, floating_button::parent) &&
      rig_fade(s, false, floating_button::none))
    conviewd = false;
}

void viewpanhide::hidek_forinfoclick() {
  if (!conviewd || !outview) return;
  outview->set_bool("back", false);
  conviewd = false;
}

void viewpanhide::getbackviewmenu() {
  if (!outview) return;
  outview->set_bool("back", false);
  auto* menu = owner_scene().find(scene_names::side_menu);
  auto* menu_animator = menu ? menu->get_component<bq::animator>() : nullptr;
  if (!menu_animator) return;
  menu_animator->set_bool("back", false);
  conviewd = false;
  auto* info = infoslid ? infoslid->get_component<conhide>() : nullptr;
  if (info && info->conview) info->hidek_forinfoclick();
}

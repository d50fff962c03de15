#include "views/Animation_scr.h"

#include "model/scene_names.h"
#include "model/viewpanhide.h"
#include "platform/content/reflection.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas_group.h"

void Animation_scr::describe(bq::class_builder<Animation_scr>& b) {
  BQ_FIELD(b, slidemenu);
  BQ_FIELD(b, slidemenuflip);
  BQ_FIELD(b, slidelevelflip);
  BQ_FIELD(b, infopan);
  BQ_OP(b, cheak);
  BQ_OP(b, infopanhide);
  BQ_OP(b, infopanshow);
  BQ_OP(b, viewclickflip);
  BQ_OP(b, knowobjlevlhide);
}

void Animation_scr::cheak() {
  if (!slidemenu) return;
  if (!slidemenu->get_bool("back")) {
    if (!slidemenuflip) return;
    slidemenuflip->set_bool("back", true);
  }
  if (!slidemenu->get_bool("back")) {
    if (!slidelevelflip) return;
    slidelevelflip->set_bool("back", true);
  }
}

void Animation_scr::infopanhide() {
  auto* group = infopan ? infopan->get_component<bq::canvas_group>() : nullptr;
  if (group) group->alpha = 0;
}

void Animation_scr::infopanshow() {
  auto* group = infopan ? infopan->get_component<bq::canvas_group>() : nullptr;
  if (group) group->alpha = 1;
}

void Animation_scr::viewclickflip() {
  auto* menu = owner_scene().find(scene_names::side_menu);
  auto* menu_animator = menu ? menu->get_component<bq::animator>() : nullptr;
  if (!menu_animator) return;
  menu_animator->set_bool("back", false);
  infopanhide();
}

void Animation_scr::knowobjlevlhide() {
  auto* menu = owner_scene().find(scene_names::side_menu);
  auto* menu_animator = menu ? menu->get_component<bq::animator>() : nullptr;
  if (!menu_animator) return;
  menu_animator->set_bool("back", false);
  auto* views = menu->get_component<viewpanhide>();
  if (views && views->conviewd) views->hidek();
}

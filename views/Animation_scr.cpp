/*
 * Raises or lowers the "back" flag on menu animators and sets the alpha of the details panel. The
 * fades and the side menu operations hand their own name to a private helper, so a failed lookup
 * is reported under the operation that was called. No state is kept here: a call reads its targets
 * from the fields or finds them in the scene, and stops at the first one missing.
 */
#include "views/Animation_scr.h"

#include "model/scene_names.h"
#include "model/viewpanhide.h"
#include "platform/content/reflection.h"
#include "platform/scene/lookup_trace.h"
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

// Both buttons flip only while slidemenu's own "back" is down; that flag is read again before the
// second flip.
void Animation_scr::cheak() {
  if (!bq::found(slidemenu, *this, "cheak", "slidemenu")) return;
  if (!slidemenu->get_bool("back")) {
    if (!bq::found(slidemenuflip, *this, "cheak", "slidemenuflip")) return;
    slidemenuflip->set_bool("back", true);
  }
  if (!slidemenu->get_bool("back")) {
    if (!bq::found(slidelevelflip, *this, "cheak", "slidelevelflip")) return;
    slidelevelflip->set_bool("back", true);
  }
}

void Animation_scr::infopanhide() { fade_details("infopanhide", 0); }

void Animation_scr::infopanshow() { fade_details("infopanshow", 1); }

void Animation_scr::viewclickflip() {
  if (!side_menu_back("viewclickflip")) return;
  infopanhide();
}

void Animation_scr::knowobjlevlhide() {
  if (!side_menu_back("knowobjlevlhide")) return;
  auto* views = bq::component_on<viewpanhide>(owner_scene(), scene_names::side_menu);
  if (!bq::found(views, *this, "knowobjlevlhide", scene_names::side_menu)) return;
  // The side menu's "back" is lowered whatever conviewd says; hidek() runs only while conviewd is
  // set.
  if (views->conviewd) views->hidek();
}

void Animation_scr::fade_details(const char* operation, float alpha) {
  auto* group = bq::component_on<bq::canvas_group>(infopan);
  if (!bq::found(group, *this, operation, "infopan")) return;
  group->alpha = alpha;
}

bool Animation_scr::side_menu_back(const char* operation) {
  auto* menu = bq::component_on<bq::animator>(owner_scene(), scene_names::side_menu);
  if (!bq::found(menu, *this, operation, scene_names::side_menu)) return false;
  menu->set_bool("back", false);
  return true;
}

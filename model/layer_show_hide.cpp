/*
 * Switches the groups of one body system on or off together and works out whether the system
 * counts as on. Both start from used_groups, which turns the numbered fields into a list of names;
 * each name leads to a childActive whose Childstagenode holds the parts. The direction of a toggle
 * comes from status, which onclick reads but does not set. The new value arrives through
 * layer_manage, whose Update_LAYER calls fstatus_ on the buttons in its list.
 */
#include "model/layer_show_hide.h"

#include "model/childActive.h"
#include "model/kmain.h"
#include "model/knowobjects.h"
#include "model/layer_manage.h"
#include "model/scene_names.h"
#include "platform/content/reflection.h"
#include "platform/physics/mesh_collider.h"
#include "platform/scene/lookup_trace.h"
#include "platform/scene/scene.h"

namespace {

// Groups 2 to 18: the flag that the group is used and the name of its object.
struct group_slot {
  // Pointers to members, so that one loop can walk the numbered fields of whichever layer it is
  // given.
  bool layer_show_hide::*used;
  std::string layer_show_hide::*name;
};

// The order carries meaning: entry i is group i + 2, so entry 0 is group 2 and entry 16 is group
// 18. Moving an entry would make the special cases in used_groups apply to the wrong group.
constexpr group_slot slots[] = {
    {&layer_show_hide::onjname_2_, &layer_show_hide::objname2},
    {&layer_show_hide::onjname_3_, &layer_show_hide::objname3},
    {&layer_show_hide::onjname_4_, &layer_show_hide::objname4},
    {&layer_show_hide::onjname_5_, &layer_show_hide::objname5},
    {&layer_show_hide::onjname_6_, &layer_show_hide::objname6},
    {&layer_show_hide::onjname_7_, &layer_show_hide::objname7},
    {&layer_show_hide::onjname_8_, &layer_show_hide::objname8},
    {&layer_show_hide::onjname_9_, &layer_show_hide::objname9},
    {&layer_show_hide::onjname_10_, &layer_show_hide::objname10},
    {&layer_show_hide::onjname_11_, &layer_show_hide::objname11},
    {&layer_show_hide::onjname_12_, &layer_show_hide::objname12},
    {&layer_show_hide::onjname_13_, &layer_show_hide::objname13},
    {&layer_show_hide::onjname_14_, &layer_show_hide::objname14},
    {&layer_show_hide::onjname_15_, &layer_show_hide::objname15},
    {&layer_show_hide::onjname_16_, &layer_show_hide::objname16},
    {&layer_show_hide::onjname_17_, &layer_show_hide::objname17},
    {&layer_show_hide::onjname_18_, &layer_show_hide::objname18},
};

}  // namespace

void layer_show_hide::describe(bq::class_builder<layer_show_hide>& b) {
  BQ_FIELD(b, objname1);
  BQ_FIELD(b, onjname_2_);
  BQ_FIELD(b, objname2);
  BQ_FIELD(b, onjname_3_);
  BQ_FIELD(b, objname3);
  BQ_FIELD(b, onjname_4_);
  BQ_FIELD(b, objname4);
  BQ_FIELD(b, onjname_5_);
  BQ_FIELD(b, objname5);
  BQ_FIELD(b, onjname_6_);
  BQ_FIELD(b, objname6);
  BQ_FIELD(b, onjname_7_);
  BQ_FIELD(b, objname7);
  BQ_FIELD(b, onjname_8_);
  BQ_FIELD(b, objname8);
  BQ_FIELD(b, onjname_9_);
  BQ_FIELD(b, objname9);
  BQ_FIELD(b, onjname_10_);
  BQ_FIELD(b, objname10);
  BQ_FIELD(b, onjname_11_);
  BQ_FIELD(b, objname11);
  BQ_FIELD(b, onjname_12_);
  BQ_FIELD(b, objname12);
  BQ_FIELD(b, onjname_13_);
  BQ_FIELD(b, objname13);
  BQ_FIELD(b, onjname_14_);
  BQ_FIELD(b, objname14);
  BQ_FIELD(b, onjname_15_);
  BQ_FIELD(b, objname15);
  BQ_FIELD(b, onjname_16_);
  BQ_FIELD(b, objname16);
  BQ_FIELD(b, onjname_17_);
  BQ_FIELD(b, objname17);
  BQ_FIELD(b, onjname_18_);
  BQ_FIELD(b, objname18);
  BQ_FIELD(b, status);
  BQ_FIELD(b, hide_material);
  BQ_FIELD(b, parentchild);
  BQ_FIELD(b, rend);
  BQ_FIELD(b, selected);
  BQ_OP(b, onclick);
  BQ_OP(b, fstatus_);
}

// The first group has no flag and is always listed; the others follow in number order when their
// flag is set. The purpose matters because onclick stops at a missing group while fstatus_ passes
// over it.
std::vector<std::string> layer_show_hide::used_groups(purpose p) const {
  std::vector<std::string> names{objname1};
  for (std::size_t i = 0; i < std::size(slots); ++i) {
    const int group = static_cast<int>(i) + 2;
    if (!(this->*slots[i].used)) continue;
    const std::string& name = this->*slots[i].name;
    // The sex-specific groups are skipped while the other body is shown.
    if (p == purpose::toggle && group == 2 && name == scene_names::female_muscle_group &&
        !owner_scene().find(name))
      continue;
    // Applies to both purposes, unlike the check for group 2, which is needed only for the toggle.
    if (group == 5 && name == scene_names::breast_group &&
        !owner_scene().find(scene_names::breast_group))
      continue;
    // For the status, group 17 counts only when group 16 is used as well; a toggle includes it on
    // its own flag alone.
    if (p == purpose::status && group == 17 && !onjname_16_) continue;
    names.push_back(name);
  }
  return names;
}

void layer_show_hide::onclick() {
  auto* game = bq::component_on<kmain>(owner_scene(), scene_names::game);
  if (!bq::found(game, *this, "onclick", scene_names::game)) return;
  // After a layer change the next press of hideother in kmain hides the others instead of
  // restoring them.
  game->hideotheroptionchk = true;

  for (const auto& name : used_groups(purpose::toggle)) {
    auto* group = bq::component_on<childActive>(owner_scene(), name);
    if (!bq::found(group, *this, "onclick", name)) return;
    // Overwritten for each group, so after the loop it holds the members of the last group
    // visited.
    parentchild = group->Childstagenode;
    for (auto& member : parentchild) {
      auto* part = bq::component_on<knowobjects>(member);
      if (!bq::found(part, *this, "onclick", member ? member->name : name)) return;
      // Switching off changes only knmaterial and the object's activity. Switching on restores
      // ACTIVE, the renderer, the material and the collider too, so it also brings back parts that
      // a kmain command had hidden.
      if (status) {
        part->knmaterial = part_material::hidden;
        member->set_active(false);
        continue;
      }
      member->set_active(true);
      part->ACTIVE = true;
      auto* renderer = member->get_component<bq::mesh_renderer>();
      if (!bq::found(renderer, *this, "onclick", member->name) || part->materials.empty()) return;
      rend = renderer;
      renderer->enabled = true;
      renderer->set_shared_material(part->materials[0]);
      part->knmaterial = part_material::normal;
      auto* collider = member->get_component<bq::mesh_collider>();
      if (!bq::found(collider, *this, "onclick", member->name)) return;
      collider->enabled = true;
    }
  }

  auto* menu = bq::component_on<layer_manage>(owner_scene(), scene_names::layer_menu);
  if (!bq::found(menu, *this, "onclick", scene_names::layer_menu)) return;
  menu->Update_LAYER();
  menu->Update_LAYER();
}

// One hidden part is enough to make the layer off, and an X-rayed part counts as on. Members with
// knmaterial 0, 1 and 3 set status to true twice, then the third sets it to false and ends the
// search.
bool layer_show_hide::fstatus_() {
  for (const auto& name : used_groups(purpose::status)) {
    // An absent group is passed over, as the toggle passes over the guarded
    // ones: it has no parts that could be off.
    auto* group = bq::component_on<childActive>(owner_scene(), name);
    if (!group) continue;
    parentchild = group->Childstagenode;
    for (auto& member : parentchild) {
      auto* part = bq::component_on<knowobjects>(member);
      if (!part) continue;
      if (part->knmaterial == part_material::hidden) {
        status = false;
        return false;
      }
      status = true;
    }
  }
  // If no part was examined, this is still the status from before the call.
  return status;
}

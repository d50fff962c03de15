// The commands of the details panel: hide, X-ray, hide others, X-ray others,
// isolate, the parent group and the model taken off the screen. Each works on
// Brain and on the selected part S, the element of Brain at Objid; a missing
// part, component or label ends a command at that step, keeping what it did, and
// is noted on the lookup trace.
#include "model/childActive.h"
#include "model/kmain.h"
#include "model/knowobjects.h"
#include "model/layer_show_hide.h"
#include "model/scene_names.h"
#include "platform/physics/mesh_collider.h"
#include "platform/scene/lookup_trace.h"
#include "platform/scene/scene.h"

namespace {

// Gives null for a negative or too large Objid and for an empty slot alike, so a caller needs one
// null test before it uses the part.
bq::scene_object* part_at(const kmain& game, int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= game.Brain.size()) return nullptr;
  return game.Brain[static_cast<std::size_t>(index)].get();
}

// "Others" are the parts whose name differs from the selected part's.
bool same_part(const bq::ref<bq::scene_object>& p, const bq::scene_object& s) {
  // Parts are matched by name, not by address, so two elements of Brain with the same name both
  // count as the selected part. An empty slot matches nothing.
  return p && p->name == s.name;
}

}  // namespace

// The view points into the part's own name string, so it must not be kept beyond the life of the
// part.
std::string_view kmain::part_name(const bq::ref<bq::scene_object>& p) {
  return p ? std::string_view(p->name) : "Brain";
}

// Nothing is written unless the label is found, so its colour and font stay a matching pair.
bool kmain::style_label(const bq::ref<bq::scene_object>& label_object, bool on) {
  auto* label = bq::component_on<bq::text_label>(label_object);
  if (!bq::found(label, *this, "style_label",
                 label_object ? std::string_view(label_object->name) : "a command label"))
    return false;
  label->color = on ? colorsele : colordesele;
  label->font = on ? fontsele : fontdesele;
  return true;
}

// Colours are written while the labels are still being checked, but fonts only once all four are
// known. If the third label is missing, the first two have lost their selected colour and no font
// has changed. The isolate label, isotext, is not among the four.
bool kmain::command_labels_off() {
  bq::text_label* labels[] = {bq::component_on<bq::text_label>(fadeimg),
                              bq::component_on<bq::text_label>(hideimg),
                              bq::component_on<bq::text_label>(fadeotheropimg),
                              bq::component_on<bq::text_label>(hideotheropimg)};
  for (auto* label : labels) {
    if (!bq::found(label, *this, "command_labels_off", "a command label")) return false;
    label->color = colordesele;
  }
  for (auto* label : labels) label->font = fontdesele;
  return true;
}

// Sets only the look: the renderer, its material and knmaterial. Callers must themselves restore
// ACTIVE, the collider and the object's activity. Every check comes before the first write, so a
// false return leaves the part as it was. Two materials are required although only the first is
// used here.
bool kmain::switch_to_normal(bq::scene_object& p) {
  auto* part = p.get_component<knowobjects>();
  auto* renderer = p.get_component<bq::mesh_renderer>();
  if (!bq::found(part, *this, "switch_to_normal", p.name) ||
      !bq::found(renderer, *this, "switch_to_normal", p.name) || part->materials.size() < 2)
    return false;
  rend = renderer;
  renderer->enabled = true;
  renderer->set_shared_material(part->materials[0]);
  part->knmaterial = part_material::normal;
  return true;
}

// Checks and writes alternate here, unlike in switch_to_normal. A part without a renderer
// therefore returns false with its collider already off and ACTIVE already false, but is still
// active in the scene.
bool kmain::switch_to_hidden(bq::scene_object& p) {
  auto* collider = p.get_component<bq::mesh_collider>();
  if (!bq::found(collider, *this, "switch_to_hidden", p.name)) return false;
  collider->enabled = false;
  auto* part = p.get_component<knowobjects>();
  if (!bq::found(part, *this, "switch_to_hidden", p.name)) return false;
  part->ACTIVE = false;
  auto* renderer = p.get_component<bq::mesh_renderer>();
  if (!bq::found(renderer, *this, "switch_to_hidden", p.name)) return false;
  rend = renderer;
  renderer->enabled = true;
  renderer->set_shared_material(hide_material);
  part->knmaterial = part_material::hidden;
  p.set_active(false);
  return true;
}

// Toggles S on its ACTIVE field, and does nothing unless both selectedobj and cheakAnimationor3d
// are set. A shown part goes to knmaterial 3 with its collider off and its object inactive; the
// next press takes it back to 0 with both on again.
void kmain::hide() {
  if (!selectedobj || !cheakAnimationor3d) return;
  auto* s = part_at(*this, Objid);
  auto* part = bq::component_on<knowobjects>(s);
  if (!bq::found(part, *this, "hide", part_name(s))) return;

  if (part->ACTIVE) {
    part->ACTIVE = false;
    if (!style_label(hideimg, true)) return;
    auto* collider = s->get_component<bq::mesh_collider>();
    if (!bq::found(collider, *this, "hide", part_name(s))) return;
    collider->enabled = false;
    auto* renderer = s->get_component<bq::mesh_renderer>();
    if (!bq::found(renderer, *this, "hide", part_name(s))) return;
    rend = renderer;
    renderer->enabled = true;
    renderer->set_shared_material(hide_material);
    part->knmaterial = part_material::hidden;
    s->set_active(false);
    return;
  }

  // ACTIVE becomes true only after the material has been restored, so if the collider, renderer or
  // materials are missing, the next press tries to show the part again.
  auto* collider = s->get_component<bq::mesh_collider>();
  if (!bq::found(collider, *this, "hide", part_name(s))) return;
  collider->enabled = true;
  if (!switch_to_normal(*s)) return;
  part->ACTIVE = true;
  s->set_active(true);
  style_label(hideimg, false);
}

void kmain::fadeobj() {
  if (!selectedobj || !cheakAnimationor3d) return;
  auto* s = part_at(*this, Objid);
  auto* renderer = bq::component_on<bq::mesh_renderer>(s);
  if (!bq::found(renderer, *this, "fadeobj", part_name(s))) return;
  rend = renderer;
  renderer->enabled = true;
  // The next tap on S selects it again instead of deselecting it.
  objectname.clear();
  auto* part = s->get_component<knowobjects>();
  if (!bq::found(part, *this, "fadeobj", part_name(s)) || part->materials.size() < 2) return;

  // Only a normal part becomes X-rayed; the other states go back to normal. So knmaterial 0 gives
  // materials[1] and 1, while 1 gives materials[0] and 0, and a hidden 3 also ends at 0.
  const bool faded = part->knmaterial == part_material::normal;
  renderer->set_shared_material(part->materials[faded ? 1 : 0]);
  part->knmaterial = faded ? part_material::faded : part_material::normal;
  style_label(fadeimg, faded);
}

// A toggle driven by hideotheroptionchk, which is true while the next press should hide and false
// while it should restore. The layer buttons also set it to true, so after a layer change the next
// press hides again.
void kmain::hideother() {
  if (!selectedobj || !cheakAnimationor3d) return;
  auto* s = part_at(*this, Objid);
  if (!bq::found(s, *this, "hideother", "Brain")) return;

  if (hideotheroptionchk) {
    for (auto& p : Brain) {
      if (!bq::found(p, *this, "hideother", "Brain")) return;
      if (!same_part(p, *s)) {
        if (!switch_to_hidden(*p)) return;
        continue;
      }
      if (!switch_to_normal(*p)) return;
      auto* collider = s->get_component<bq::mesh_collider>();
      if (!bq::found(collider, *this, "hideother", part_name(s))) return;
      collider->enabled = true;
      s->set_active(true);
      if (!style_label(hideimg, false) || !style_label(fadeotheropimg, false)) return;
    }
    // Flipped only after the whole walk, so a walk that stopped at a broken part is repeated by
    // the next press rather than undone.
    hideotheroptionchk = false;
    if (!style_label(hideotheropimg, true)) return;
    clik_for_otherhide = true;
    return;
  }

  for (auto& p : Brain) {
    if (!bq::found(p, *this, "hideother", "Brain")) return;
    // For an element with the selected name this works on S itself, and the loop then moves on
    // before the material step. S so keeps its present look: if it was X-rayed while the others
    // were hidden, it is still X-rayed when they return.
    bq::scene_object& shown = same_part(p, *s) ? *s : *p;
    shown.set_active(true);
    auto* collider = shown.get_component<bq::mesh_collider>();
    if (!bq::found(collider, *this, "hideother", shown.name)) return;
    collider->enabled = true;
    if (&shown == s) continue;
    auto* part = p->get_component<knowobjects>();
    if (!bq::found(part, *this, "hideother", part_name(p))) return;
    part->ACTIVE = true;
    if (!switch_to_normal(*p)) return;
  }
  hideotheroptionchk = true;
  style_label(hideotheropimg, false);
}

// Gives the others materials[1] and S materials[0], or takes all of Brain back to normal when
// fadeother_click is set. Neither direction calls set_active, so a part already switched off stays
// off the screen.
void kmain::fadeeother() {
  if (!selectedobj || !cheakAnimationor3d) return;
  auto* s = part_at(*this, Objid);
  if (!bq::found(s, *this, "fadeeother", "Brain")) return;

  if (!fadeother_click) {
    for (auto& p : Brain) {
      auto* renderer = bq::component_on<bq::mesh_renderer>(p);
      auto* part = bq::component_on<knowobjects>(p);
      // All conditions for this part are tested before its renderer is touched. An empty slot
      // yields no components and is noted under "Brain".
      if (!bq::found(renderer, *this, "fadeeother", part_name(p)) ||
          !bq::found(part, *this, "fadeeother", part_name(p)) || part->materials.size() < 2)
        return;
      rend = renderer;
      renderer->enabled = true;
      if (same_part(p, *s)) {
        renderer->set_shared_material(part->materials[0]);
        auto* selected = s->get_component<knowobjects>();
        if (!bq::found(selected, *this, "fadeeother", part_name(s))) return;
        selected->knmaterial = part_material::normal;
      } else {
        renderer->set_shared_material(part->materials[1]);
        part->knmaterial = part_material::faded;
      }
      // X-rayed parts keep their colliders on, so they can still be hit by a press, unlike parts
      // hidden by hideother.
      auto* collider = p->get_component<bq::mesh_collider>();
      if (!bq::found(collider, *this, "fadeeother", part_name(p))) return;
      collider->enabled = true;
    }
    fadeother_click = true;
    fadeotheroptionchk = false;
    style_label(fadeotheropimg, true);
    return;
  }

  for (auto& p : Brain) {
    if (!bq::found(p, *this, "fadeeother", "Brain") || !switch_to_normal(*p)) return;
    auto* collider = p->get_component<bq::mesh_collider>();
    if (!bq::found(collider, *this, "fadeeother", part_name(p))) return;
    collider->enabled = true;
  }
  // The label comes before the flags on the way back: if it is missing, fadeother_click stays true
  // and the next press runs the restore again.
  if (!style_label(fadeotheropimg, false)) return;
  fadeother_click = false;
  fadeotheroptionchk = true;
}

// Unlike the commands above, this one tests neither selectedobj nor cheakAnimationor3d. Isolating
// changes only the activity of the other parts. Their material, knmaterial, ACTIVE and collider
// stay as they are, so switching the objects back on is enough to undo it.
void kmain::kisole() {
  if (iso_click) {
    for (auto& p : Brain) {
      if (!bq::found(p, *this, "kisole", "Brain")) return;
      p->set_active(true);
    }
    if (!style_label(isotext, false)) return;
    iso_click = false;
    return;
  }

  auto* s = part_at(*this, Objid);
  if (!bq::found(s, *this, "kisole", "Brain")) return;
  for (auto& p : Brain) {
    if (!bq::found(p, *this, "kisole", "Brain")) return;
    if (!same_part(p, *s)) {
      p->set_active(false);
      continue;
    }
    if (!switch_to_normal(*p)) return;
    auto* collider = s->get_component<bq::mesh_collider>();
    auto* part = s->get_component<knowobjects>();
    if (!bq::found(collider, *this, "kisole", part_name(s)) ||
        !bq::found(part, *this, "kisole", part_name(s)))
      return;
    collider->enabled = true;
    s->set_active(true);
    // Runs the view change of the isolated part; a part without a view component keeps the camera
    // call out.
    part->search_calltoSmoth();
  }
  iso_click = true;
  style_label(isotext, true);
}

void kmain::isparectselectfun() {
  if (!bq::found(parntname, *this, "isparectselectfun", "parntname")) return;
  parntnamestring = parntname->text;

  if (parntnamestring == "Muscle System") {
    // The muscle layer is switched on around the isolation, so the muscles
    // kept outside the group come back with it: every press isolates.
    auto* layer =
        bq::component_on<layer_show_hide>(owner_scene(), scene_names::muscle_layer_button);
    if (!bq::found(layer, *this, "isparectselectfun", scene_names::muscle_layer_button)) return;
    if (!layer->status) layer->onclick();
    if (!isolate_group()) return;
    layer->onclick();
    return;
  }

  // For the other groups a second press undoes the first. The flag is set only at the very end of
  // isolate_group, so an isolation that stopped halfway is tried again by the next press instead
  // of being refreshed away.
  if (isparentselectfirst) {
    isparentselectfirst = false;
    parntname->color = bq::color::white();
    refresh();
    return;
  }
  isolate_group();
}

// Works in three passes: every part of Brain is shown in its normal look, then every part is
// hidden, then the members of the group are shown. The group is looked up between the first two,
// so an unknown group name leaves the whole model visible rather than empty.
bool kmain::isolate_group() {
  for (auto& p : Brain) {
    auto* part = bq::component_on<knowobjects>(p);
    if (!bq::found(part, *this, "isolate_group", part_name(p))) return false;
    p->set_active(true);
    part->ACTIVE = true;
    if (!switch_to_normal(*p)) return false;
    auto* collider = p->get_component<bq::mesh_collider>();
    if (!bq::found(collider, *this, "isolate_group", part_name(p))) return false;
    collider->enabled = true;
  }

  if (!bq::found(parntname, *this, "isolate_group", "parntname")) return false;
  parntnamestring = parntname->text;
  // The label text doubles as the lookup key: it must equal the name of a scene object that
  // carries a childActive.
  auto* group = bq::component_on<childActive>(owner_scene(), parntnamestring);
  if (!bq::found(group, *this, "isolate_group", parntnamestring)) return false;
  parentchild = group->Childstagenode;
  parntname->color = colorsele;

  for (auto& p : Brain) {
    auto* part = bq::component_on<knowobjects>(p);
    auto* renderer = bq::component_on<bq::mesh_renderer>(p);
    if (!bq::found(part, *this, "isolate_group", part_name(p)) ||
        !bq::found(renderer, *this, "isolate_group", part_name(p)))
      return false;
    part->ACTIVE = false;
    rend = renderer;
    renderer->enabled = true;
    renderer->set_shared_material(hide_material);
    part->knmaterial = part_material::hidden;
    p->set_active(false);
    auto* collider = p->get_component<bq::mesh_collider>();
    if (!bq::found(collider, *this, "isolate_group", part_name(p))) return false;
    collider->enabled = false;
  }

  // Must follow the hiding pass, because a group member that is also in Brain has just been hidden
  // there. Each step reverses one made above: activity, ACTIVE, material and collider.
  for (auto& m : parentchild) {
    auto* part = bq::component_on<knowobjects>(m);
    if (!bq::found(part, *this, "isolate_group", part_name(m))) return false;
    m->set_active(true);
    part->ACTIVE = true;
    if (!switch_to_normal(*m)) return false;
    auto* collider = m->get_component<bq::mesh_collider>();
    if (!bq::found(collider, *this, "isolate_group", part_name(m))) return false;
    collider->enabled = true;
  }
  isparentselectfirst = true;
  return true;
}

// Takes the model off the screen while leaving its parts in the normal state: ACTIVE is true,
// knmaterial is 0 and the collider is enabled, and only the object is inactive. A later
// set_active(true) is then enough to bring a part back.
void kmain::viewclickDeactive() {
  clear_command_state();
  selectedobj = false;

  for (auto& p : Brain) {
    auto* collider = bq::component_on<bq::mesh_collider>(p);
    auto* renderer = bq::component_on<bq::mesh_renderer>(p);
    auto* part = bq::component_on<knowobjects>(p);
    if (!bq::found(collider, *this, "viewclickDeactive", part_name(p)) ||
        !bq::found(renderer, *this, "viewclickDeactive", part_name(p)) ||
        !bq::found(part, *this, "viewclickDeactive", part_name(p)) || part->materials.size() < 2)
      return;
    collider->enabled = true;
    renderer->set_material(part->materials[0]);
    part->ACTIVE = true;
    part->knmaterial = part_material::normal;
    p->set_active(false);
    isparentselect = false;
  }

  // The flags below are set only when all four labels were found; the parts have been switched off
  // by then in either case.
  if (!command_labels_off()) return;
  fadeotheroption = true;
  clear_first_clicks();
}

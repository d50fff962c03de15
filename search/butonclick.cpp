/*
 * Turns a press on a suggestion into a selection change, a closed panel and a camera move. start
 * wires the button and finds the caption and the description label's object; TaskOnClick reads the
 * part's name from the caption and compares it with the controller's objectname to choose between
 * deselecting and selecting. The steps run in sequence, and a missing object or component ends the
 * press there, with the earlier steps kept.
 */
#include "search/butonclick.h"

#include "model/kmain.h"
#include "model/knowobjects.h"
#include "model/scene_names.h"
#include "navigation/orbit_rig.h"
#include "platform/content/reflection.h"
#include "platform/core/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "search/search_.h"

namespace {

bool set_label_text(const bq::scene& s, const char* name, const char* text) {
  auto* o = s.find(name);
  auto* label = o ? o->get_component<bq::text_label>() : nullptr;
  if (label) label->text = text;
  return label != nullptr;
}

}  // namespace

void butonclick::describe(bq::class_builder<butonclick>& b) {
  BQ_FIELD(b, btn);
  BQ_FIELD(b, t);
  BQ_FIELD(b, Obj);
  BQ_FIELD(b, dr_Content);
  BQ_OP(b, TaskOnClick);
}

void butonclick::start() {
  btn = object().get_component<bq::button>();
  if (btn)
    btn->on_click.add_listener([self = bq::ref<butonclick>(this)] {
      // The listener holds a ref and tests it on each press, so it does not rely on the component
      // still being there.
      if (self) self->TaskOnClick();
    });
  t = object().get_component_in_children<bq::text_label>(true);
  dr_Content = owner_scene().find(scene_names::description_label);
}

void butonclick::TaskOnClick() {
  if (!t) return;
  auto& s = owner_scene();
  // A copy, so the name stays the one pressed whatever the calls below do to the caption.
  const std::string name = t->text;
  Obj = s.find(name);

  auto* game_object = s.find(scene_names::game);
  auto* game = game_object ? game_object->get_component<kmain>() : nullptr;
  if (!game) return;
  if (name == game->objectname) {
    auto* part = Obj ? Obj->get_component<knowobjects>() : nullptr;
    auto* renderer = Obj ? Obj->get_component<bq::mesh_renderer>() : nullptr;
    // Both materials[0] and materials[1] are read below, hence at least two.
    if (!part || !renderer || part->materials.size() < 2) return;
    renderer->set_material(part->materials[0]);
    game->objectname = "k";
    game->selectedobj = false;
    // A faded part gets materials[1] instead of the materials[0] just set, and its renderer is
    // switched on.
    if (part->knmaterial == part_material::faded) {
      renderer->enabled = true;
      renderer->set_shared_material(part->materials[1]);
      game->objectname = "k";
      game->selectedobj = false;
    }
    if (!set_label_text(s, scene_names::title_label, "Select An Object") ||
        !set_label_text(s, scene_names::description_label, "Select An Object for More information"))
      return;
  } else {
    game->selectedobj = true;
    game->setobjdetails(name);
  }
  bq::log("oneeeeeeeee");

  auto* canvas = s.find(scene_names::canvas);
  auto* panel = canvas ? canvas->get_component<search_>() : nullptr;
  if (!panel) return;
  panel->click_();
  panel->clicked = true;
  // click_ toggles, so alone it could leave the panel open; Anim_moveput closes it whichever way
  // click_ went.
  panel->Anim_moveput();

  auto* target = s.find(name);
  auto* target_part = target ? target->get_component<knowobjects>() : nullptr;
  if (!target_part) return;
  target_part->search_calltoSmoth();

  auto* rig = orbit_rig(s);
  if (!rig) return;
  rig->fadeval(true, 0, floating_button::info);
  rig->fadeval(true, 0, floating_button::parent);

  if (!dr_Content) return;
  auto p = dr_Content->transform().position();
  // Only the height changes; x and z are kept.
  dr_Content->transform().set_position({p.x, description_height, p.z});
}

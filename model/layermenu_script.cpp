/*
 * Toggles a side menu through "back" flags on two animators: the one start() caches from Canvasob
 * and the one on the menu's own object. conviewd tells hidek() which way to go, and it flips after
 * the lookups of the chosen branch have succeeded, so a stop halfway leaves the direction as it
 * was. The floating buttons of the camera rig change along with the menu.
 */
#include "model/layermenu_script.h"

#include "model/conhide.h"
#include "model/scene_names.h"
#include "navigation/orbit_rig.h"
#include "platform/content/reflection.h"
#include "platform/scene/lookup_trace.h"
#include "platform/scene/scene.h"

void layermenu_script::describe(bq::class_builder<layermenu_script>& b) {
  BQ_FIELD(b, conviewd);
  BQ_FIELD(b, Canvasob);
  BQ_FIELD(b, outview);
  BQ_FIELD(b, t);
  BQ_FIELD(b, slidemenuout);
  BQ_OP(b, hidek);
}

void layermenu_script::start() {
  conviewd = false;
  if (!bq::found(Canvasob, *this, "start", "Canvasob")) return;
  outview = Canvasob->get_component<bq::animator>();
  if (slidemenuout) t = &slidemenuout->transform();
}

void layermenu_script::hidek() {
  auto& s = owner_scene();
  // The layer menu works in the model scenes only, and not while the animation panel shows.
  if (!bq::found(s.find(scene_names::digestive_system), *this, "hidek",
                 scene_names::digestive_system) ||
      s.find(scene_names::animation_panel))
    return;
  if (conviewd) {
    auto* menu_animator = bq::component_on<bq::animator>(s, scene_names::layer_side_menu);
    if (!bq::found(menu_animator, *this, "hidek", scene_names::layer_side_menu) ||
        !bq::found(outview, *this, "hidek", "outview"))
      return;
    menu_animator->set_bool("back", false);
    outview->set_bool("back", false);
    auto* rig = orbit_rig(s);
    if (!bq::found(rig, *this, "hidek", scene_names::camera_system)) return;
    rig->fadeval(true, 0, floating_button::parent);
    conviewd = false;
  } else {
    if (!bq::found(outview, *this, "hidek", "outview")) return;
    outview->set_bool("back", true);
    outview->set_bool("seetstop", true);
    auto* rig = orbit_rig(s);
    if (!bq::found(rig, *this, "hidek", scene_names::camera_system)) return;
    // For the info index fadeval also clears infofade. The closing branch raises the parent button
    // alone, so the info button keeps its false flag after the menu closes.
    for (auto which : {floating_button::info, floating_button::parent, floating_button::none})
      rig->fadeval(false, 0, which);
    auto* own = object().get_component<bq::animator>();
    if (!bq::found(own, *this, "hidek", object().name)) return;
    own->set_bool("back", true);
    conviewd = true;
  }
  auto* info_object = s.find(scene_names::info_panel);
  auto* info = info_object ? info_object->get_component<conhide>() : nullptr;
  // conviewd already holds the new state here, so the details panel is closed after an opening and
  // left alone after a closing.
  if (info && info->conview && conviewd) info->hidek_forinfoclick();
}

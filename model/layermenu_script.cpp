#include "model/layermenu_script.h"

#include "model/conhide.h"
#include "model/scene_names.h"
#include "navigation/orbit_rig.h"
#include "platform/content/reflection.h"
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
  if (!Canvasob) return;
  outview = Canvasob->get_component<bq::animator>();
  if (slidemenuout) t = &slidemenuout->transform();
}

void layermenu_script::hidek() {
  auto& s = owner_scene();
  if (!s.find(scene_names::digestive_system) || s.find(scene_names::animation_panel)) return;
  if (conviewd) {
    auto* menu = s.find(scene_names::layer_side_menu);
    auto* menu_animator = menu ? menu->get_component<bq::animator>() : nullptr;
    if (!menu_animator || !outview) return;
    menu_animator->set_bool("back", false);
    outview->set_bool("back", false);
    if (!rig_fade(s, true, floating_button::parent)) return;
    conviewd = false;
  } else {
    if (!outview) return;
    outview->set_bool("back", true);
    outview->set_bool("seetstop", true);
    if (!rig_fade(s, false, floating_button::info) ||
        !rig_fade(s, false, floating_button::parent) || !rig_fade(s, false, floating_button::none))
      return;
    auto* own = object().get_component<bq::animator>();
    if (!own) return;
    own->set_bool("back", true);
    conviewd = true;
  }
  auto* info_object = s.find(scene_names::info_panel);
  auto* info = info_object ? info_object->get_component<conhide>() : nullptr;
  if (info && info->conview && conviewd) info->hidek_forinfoclick();
}

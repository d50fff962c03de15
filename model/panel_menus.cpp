/*
 * Closes menus on behalf of another component, looking the menus up by scene name on each call and
 * keeping no state. The steps run in a fixed order and end at the first missing piece; flags
 * cleared before that point stay cleared.
 */
#include "model/panel_menus.h"

#include "model/layermenu_script.h"
#include "model/scene_names.h"
#include "model/viewpanhide.h"
#include "navigation/orbit_rig.h"
#include "platform/anim/animator.h"
#include "platform/scene/lookup_trace.h"
#include "platform/scene/scene.h"

bool close_menus_for_panel(const bq::component& by, std::string_view operation) {
  auto& s = by.owner_scene();
  auto* popup = bq::component_on<bq::animator>(s, scene_names::popup_menu);
  if (!bq::found(popup, by, operation, scene_names::popup_menu)) return false;
  popup->set_bool("back", false);
  auto* side = bq::component_on<bq::animator>(s, scene_names::side_menu);
  if (!bq::found(side, by, operation, scene_names::side_menu)) return false;
  side->set_bool("back", false);
  auto* views = side->object().get_component<viewpanhide>();
  if (!bq::found(views, by, operation, scene_names::side_menu)) return false;
  // Set directly because viewpanhide::hidek() toggles: called on a closed menu it would open it.
  // This way the result is the same whether the menu was open or closed.
  views->conviewd = false;
  auto* rig = orbit_rig(s);
  if (!bq::found(rig, by, operation, scene_names::camera_system)) return false;
  rig->fadeval(true, 0, floating_button::home);
  return true;
}

bool close_layer_menu(const bq::component& by, std::string_view operation) {
  auto* menu = bq::component_on<layermenu_script>(by.owner_scene(), scene_names::layer_side_menu);
  if (!bq::found(menu, by, operation, scene_names::layer_side_menu)) return false;
  if (menu->conviewd) menu->hidek();
  return true;
}

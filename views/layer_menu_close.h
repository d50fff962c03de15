// Closing the layer menu when the view panel goes away or a view is chosen.
// The menu's hidek() toggles it, so it is called only while the menu is open:
// a closed menu must not slide in.
#pragma once

#include "model/layermenu_script.h"
#include "model/scene_names.h"
#include "platform/scene/component.h"
#include "platform/scene/lookup_trace.h"
#include "platform/scene/scene.h"

// False when "layerSideMenuInOut" or its menu is missing.
inline bool close_layer_menu(const bq::component& in, const char* operation) {
  auto* menu = bq::component_on<layermenu_script>(in.owner_scene(), scene_names::layer_side_menu);
  if (!bq::found(menu, in, operation, scene_names::layer_side_menu)) return false;
  if (menu->conviewd) menu->hidek();
  return true;
}

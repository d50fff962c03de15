// The step every full-screen panel's toggle takes first (language, search,
// help, the play button): the pop-up menu and the side view menu slide back,
// the view menu counts as closed and the home button shows again.
#pragma once

#include <string_view>

#include "platform/scene/component.h"

// False when a menu or the camera rig is missing; the stop is noted for `by`'s
// `operation`, and the toggle should end there.
bool close_menus_for_panel(const bq::component& by, std::string_view operation);

// Closes the layer menu if it is open: its hidek() toggles, so a closed menu
// must not be handed it. False, with the stop noted, when the menu is missing.
bool close_layer_menu(const bq::component& by, std::string_view operation);

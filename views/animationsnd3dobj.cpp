/*
 * A two-state switch in which clicked says what the next press does: true turns orbiting on, false
 * turns it off. When closing the menus fails, the press ends with the state unchanged.
 */
#include "views/animationsnd3dobj.h"

#include "model/button_tints.h"
#include "model/panel_menus.h"
#include "navigation/orbit_rig.h"
#include "platform/content/reflection.h"
#include "platform/scene/lookup_trace.h"
#include "platform/ui/image.h"

void animationsnd3dobj::describe(bq::class_builder<animationsnd3dobj>& b) {
  BQ_STATE(b, clicked);
  BQ_FIELD(b, playicon);
  BQ_FIELD(b, c);
  BQ_OP(b, click_);
}

void animationsnd3dobj::start() { clicked = true; }

void animationsnd3dobj::click_() {
  if (!close_menus_for_panel(*this, "click_")) return;
  auto* rig = orbit_rig(owner_scene());
  auto* icon = bq::component_on<bq::image>(playicon);
  if (clicked) {
    if (!bq::found(icon, *this, "click_", "playicon")) return;
    icon->color = bright_tint;
    rig->enableAutomaticOrbiting = true;
    clicked = false;
    return;
  }
  // Orbiting stops before the icon is looked up, so a missing icon cannot keep the camera turning.
  rig->enableAutomaticOrbiting = false;
  if (!bq::found(icon, *this, "click_", "playicon")) return;
  icon->color = c;
  clicked = true;
}

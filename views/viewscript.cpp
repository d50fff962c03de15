/*
 * Toggles the view panel against the 3D model, with clicked deciding which way the next press
 * goes. A press first settles the menus and the camera rig, then either sends the panel away or,
 * if nothing else holds the screen, brings it in. Both ways look up each object before using it
 * and stop at the first one not found, leaving the earlier steps done.
 */
#include "views/viewscript.h"

#include "model/button_tints.h"
#include "model/kmain.h"
#include "model/panel_menus.h"
#include "model/scene_names.h"
#include "model/viewpanhide.h"
#include "navigation/orbit_rig.h"
#include "platform/anim/animator.h"
#include "platform/content/reflection.h"
#include "platform/scene/lookup_trace.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "views/View_select.h"

using bq::component_on;

void viewscript::describe(bq::class_builder<viewscript>& b) {
  BQ_FIELD(b, clicked);
  BQ_FIELD(b, skeleton3d);
  BQ_FIELD(b, ii);
  BQ_FIELD(b, c);
  BQ_FIELD(b, colordesel);
  BQ_OP(b, click_);
  BQ_OP(b, search_click_hide);
}

void viewscript::start() {
  clicked = false;
  // Replaces any value colordesel held before, so the tint for the open panel comes from on_tint.
  colordesel = on_tint;
  tint(colordesel, "start");
}

void viewscript::click_() {
  const char* op = "click_";
  auto& s = owner_scene();
  auto* popup = component_on<bq::animator>(s, scene_names::popup_menu);
  if (!bq::found(popup, *this, op, scene_names::popup_menu)) return;
  popup->set_bool("back", false);
  auto* side = component_on<bq::animator>(s, scene_names::side_menu);
  if (!bq::found(side, *this, op, scene_names::side_menu)) return;
  side->set_bool("back", false);
  auto* views = component_on<viewpanhide>(s, scene_names::side_menu);
  if (!bq::found(views, *this, op, scene_names::side_menu)) return;
  views->conviewd = false;
  auto* orbit = orbit_rig(s);
  if (!bq::found(orbit, *this, op, scene_names::camera_system)) return;
  orbit->fadeval(true, 1, 0);

  // After start() clicked is false, so the first press sends the panel away and sets it true; the
  // second passes this branch and can open the panel.
  if (!clicked) {
    panel_away(c, op);
    return;
  }
  // Another panel holds the screen: the view panel stays away.
  if (s.find(scene_names::white_label)) return;
  auto* game = component_on<kmain>(s, scene_names::game);
  if (!bq::found(game, *this, op, scene_names::game) || game->Get_panel_on_screen()) return;
  if (!close_layer_menu(*this, op)) return;
  if (!tint(colordesel, op)) return;
  auto* panel = component_on<View_select>(s, scene_names::views_panel);
  if (!bq::found(panel, *this, op, scene_names::views_panel)) return;
  panel->in_Anim();
  // Changed only once in_Anim() has run, so a press refused above leaves clicked true and the next
  // one tries to open again.
  clicked = false;
  if (!bq::found(skeleton3d, *this, op, "skeleton3d")) return;
  skeleton3d->set_active(false);
}

// Does not test clicked, so out_Anim() runs even if the panel is already away; the next click_()
// then takes the opening path.
void viewscript::search_click_hide() { panel_away(colordesel, "search_click_hide"); }

void viewscript::panel_away(const bq::color& away_tint, const char* operation) {
  auto* panel = component_on<View_select>(owner_scene(), scene_names::views_panel);
  if (!bq::found(panel, *this, operation, scene_names::views_panel)) return;
  panel->out_Anim();
  if (!tint(away_tint, operation)) return;
  // Set before the model lookup, so the flag matches the panel even when skeleton3d is not found.
  clicked = true;
  if (!bq::found(skeleton3d, *this, operation, "skeleton3d")) return;
  skeleton3d->set_active(true);
}

bool viewscript::tint(const bq::color& color, const char* operation) {
  auto* image = component_on<bq::image>(ii);
  if (!bq::found(image, *this, operation, "ii")) return false;
  image->color = color;
  return true;
}

/*
 * One toggle opens and closes the overlay, sharing the screen with other panels through
 * panel_on_screen on kmain. Opening claims that flag and closing clears it, so clicked and the
 * flag have to change together.
 */
#include "views/helpscript.h"

#include "model/button_tints.h"
#include "model/kmain.h"
#include "model/panel_menus.h"
#include "model/scene_names.h"
#include "platform/content/reflection.h"
#include "platform/scene/lookup_trace.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"

void helpscript::describe(bq::class_builder<helpscript>& b) {
  BQ_STATE(b, clicked);
  BQ_FIELD(b, helppanel);
  BQ_FIELD(b, Helpg);
  BQ_FIELD(b, G);
  BQ_FIELD(b, c);
  BQ_FIELD(b, sel);
  BQ_OP(b, click_);
  BQ_OP(b, touchexit);
}

void helpscript::start() { clicked = true; }

void helpscript::click_() {
  if (!close_menus_for_panel(*this, "click_")) return;
  if (!close_layer_menu(*this, "click_")) return;
  auto& s = owner_scene();
  auto* game = bq::component_on<kmain>(s, scene_names::game);
  if (!bq::found(game, *this, "click_", scene_names::game)) return;
  if (!clicked) {
    // Closing frees the screen whoever held it.
    game->panel_on_screen = false;
    clicked = true;
    show_overlay(false, c);
    return;
  }
  // Another panel holds the screen, so the overlay stays closed; the menus have been closed by now
  // all the same.
  if (game->panel_on_screen) return;
  game->panel_on_screen = true;
  clicked = false;
  show_overlay(true, sel);
}

void helpscript::touchexit() {
  // Set before the toggle so that an opening press uses it. A closing press paints the button with
  // c, and the new tint appears at the next opening.
  sel = bright_tint;
  click_();
}

void helpscript::show_overlay(bool open, bq::color tint) {
  if (!bq::found(helppanel, *this, "click_", "helppanel")) return;
  helppanel->set_active(open);
  auto* button = bq::component_on<bq::image>(Helpg);
  if (!bq::found(button, *this, "click_", "Helpg")) return;
  button->color = tint;
  if (!bq::found(G, *this, "click_", "G")) return;
  // G is the opposite of the overlay: opening hides it, closing shows it.
  G->set_active(!open);
}

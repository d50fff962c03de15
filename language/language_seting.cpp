/*
 * Slides the language panel in and out on alternate calls of click_. Opening claims kmain's
 * panel_on_screen flag, which conhide's toggle also checks before it acts, and closing releases
 * it.
 */
#include "language/language_seting.h"
#include "model/button_tints.h"

#include "model/kmain.h"
#include "model/panel_menus.h"
#include "model/scene_names.h"
#include "platform/content/reflection.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"

void language_seting::describe(bq::class_builder<language_seting>& b) {
  BQ_FIELD(b, clicked);
  BQ_FIELD(b, Language_g);
  BQ_FIELD(b, ii);
  BQ_FIELD(b, m_animator);
  BQ_FIELD(b, c);
  BQ_FIELD(b, colorsel);
  BQ_OP(b, click_);
}

void language_seting::start() {
  // Starts as closed, so the first accepted click opens the panel.
  clicked = true;
  colorsel = on_tint;
  m_animator = Language_g ? Language_g->get_component<bq::animator>() : nullptr;
}

void language_seting::click_() {
  if (!close_menus_for_panel(*this, "click_")) return;
  auto& s = owner_scene();

  auto* game_object = s.find(scene_names::game);
  auto* game = game_object ? game_object->get_component<kmain>() : nullptr;
  if (!game) return;
  // Closing comes before the check below, because the open panel has itself set panel_on_screen
  // and would otherwise be refused its own closing click.
  if (!clicked) {
    game->panel_on_screen = false;
    tint_button(c);
    clicked = true;
    if (m_animator) m_animator->set_bool("SlideOut", false);
    return;
  }
  if (s.find(scene_names::white_label) || game->panel_on_screen) return;

  tint_button(colorsel);
  clicked = false;
  game->panel_on_screen = true;
  if (m_animator) m_animator->set_bool("SlideOut", true);

  if (!close_layer_menu(*this, "click_")) return;
  tint_button(colorsel);
}

void language_seting::tint_button(const bq::color& tint) {
  if (auto* img = ii ? ii->get_component<bq::image>() : nullptr) img->color = tint;
}

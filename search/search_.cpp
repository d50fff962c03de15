/*
 * Opens and closes the search panel, keeping four things in step: the clicked flag, the
 * controller's hold on the screen, the button's tint and the animator's "SlideOut" flag. click_
 * toggles by clicked, while Anim_moveput closes without looking at it.
 */
#include "search/search_.h"
#include "model/button_tints.h"

#include "model/kmain.h"
#include "model/panel_menus.h"
#include "model/scene_names.h"
#include "model/viewpanhide.h"
#include "platform/content/reflection.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"

namespace {

kmain* controller(const bq::scene& s) {
  auto* game = s.find(scene_names::game);
  return game ? game->get_component<kmain>() : nullptr;
}

// Marks the side view menu closed; false when it is missing.
bool side_menu_closed(const bq::scene& s) {
  auto* o = s.find(scene_names::side_menu);
  auto* menu = o ? o->get_component<viewpanhide>() : nullptr;
  if (menu) menu->conviewd = false;
  return menu != nullptr;
}

}  // namespace

void search_::describe(bq::class_builder<search_>& b) {
  BQ_FIELD(b, clicked);
  BQ_FIELD(b, SearchG);
  BQ_FIELD(b, ii);
  BQ_FIELD(b, m_animator);
  BQ_FIELD(b, c);
  BQ_FIELD(b, colordesel);
  BQ_FIELD(b, myScrollRect);
  BQ_FIELD(b, inputf);
  BQ_OP(b, click_);
  BQ_OP(b, Anim_moveput);
}

void search_::start() {
  // clicked and colordesel are also content fields; what content gave them is replaced here, while
  // c keeps its value.
  clicked = false;
  colordesel = on_tint;
  m_animator = SearchG ? SearchG->get_component<bq::animator>() : nullptr;
}

void search_::click_() {
  auto& s = owner_scene();
  auto* game = controller(s);
  if (!game) return;
  game->selectedobj = true;

  if (!close_menus_for_panel(*this, "click_")) return;

  // Closing comes before the test for another panel, since the open search panel holds the screen
  // itself and would block its own closing.
  if (clicked) {
    game->panel_on_screenout();
    tint_button(c);
    clicked = false;
    slide(false);
    return;
  }
  if (game->Get_panel_on_screen() || s.find(scene_names::animation_panel)) return;

  if (!inputf) return;
  inputf->set_text("");
  side_menu_closed(s);
  // Without the text field or the scroll view the panel stays closed: clicked, the tint and the
  // slide are untouched so far.
  if (!myScrollRect) return;
  myScrollRect->set_vertical_normalized_position(1);
  slide(true);
  tint_button(colordesel);
  clicked = true;
  game->panel_on_screenin();
  game->refresh_for_search();
}

void search_::Anim_moveput() {
  auto* game = controller(owner_scene());
  if (!game) return;
  game->panel_on_screenout();
  tint_button(c);
  clicked = false;
  slide(false);
}

void search_::tint_button(const bq::color& tint) {
  if (auto* img = ii ? ii->get_component<bq::image>() : nullptr) img->color = tint;
}

void search_::slide(bool out) {
  // Without an animator only the slide is skipped; the callers still update the flag and the tint.
  if (m_animator) m_animator->set_bool("SlideOut", out);
}

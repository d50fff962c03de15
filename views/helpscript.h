// The help overlay's toggle on "Game": the help button closes the menus, then
// opens the overlay when no other panel holds the screen, or closes it.
#pragma once

#include "platform/core/color.h"
#include "platform/scene/component.h"

namespace bq {
template <class T>
class class_builder;
}

class helpscript : public bq::component {
  BQ_COMPONENT(helpscript)
 public:
  static void describe(bq::class_builder<helpscript>& b);

  bool clicked = false;  // true while the overlay is closed
  bq::ref<bq::scene_object> helppanel;
  bq::ref<bq::scene_object> Helpg;  // the help button, tinted
  bq::ref<bq::scene_object> G;      // hidden while the overlay is open
  bq::color c;                      // the button's tint while closed
  bq::color sel;                    // the button's tint while open

  void start();
  void click_();
  // A touch on the overlay: toggles it as the button does, with the open tint reset.
  void touchexit();

 private:
  void show_overlay(bool open, bq::color tint);
};

// The search panel's toggle on "Canvas": slides the panel with the text field
// and the suggestion list in and out, tints the search button, and holds the
// screen for the panel while it is open.
#pragma once

#include "platform/anim/animator.h"
#include "platform/core/color.h"
#include "platform/scene/component.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_view.h"

namespace bq {
template <class T>
class class_builder;
}

class search_ : public bq::component {
  BQ_COMPONENT(search_)
 public:
  static void describe(bq::class_builder<search_>& b);

  bool clicked = false;
  bq::ref<bq::scene_object> SearchG;
  bq::ref<bq::scene_object> ii;
  bq::ref<bq::animator> m_animator;
  bq::color c;
  bq::color colordesel;
  bq::ref<bq::scroll_view> myScrollRect;
  bq::ref<bq::input_field> inputf;

  void start();
  void click_();
  void Anim_moveput();

 private:
  void tint_button(const bq::color& tint);
  void slide(bool out);
};

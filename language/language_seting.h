// The language panel's toggle on "language_BG": slides the panel of language
// buttons in and out, tints the button that opens it, and holds the screen for
// the panel while it is open.
#pragma once

#include "platform/anim/animator.h"
#include "platform/core/color.h"
#include "platform/scene/component.h"

namespace bq {
template <class T>
class class_builder;
}

class language_seting : public bq::component {
  BQ_COMPONENT(language_seting)
 public:
  static void describe(bq::class_builder<language_seting>& b);

  bool clicked = false;  // true while the panel is closed
  bq::ref<bq::scene_object> Language_g;
  bq::ref<bq::scene_object> ii;
  bq::ref<bq::animator> m_animator;
  bq::color c;
  bq::color colorsel;

  void start();
  void click_();

 private:
  void tint_button(const bq::color& tint);
};

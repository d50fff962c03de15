// Small panel switches on "Canvas" that other components call: closing the
// side view menu, fading the details panel, flipping the menu buttons.
#pragma once

#include "platform/anim/animator.h"
#include "platform/scene/component.h"

namespace bq {
template <class T>
class class_builder;
}

class Animation_scr : public bq::component {
  BQ_COMPONENT(Animation_scr)
 public:
  static void describe(bq::class_builder<Animation_scr>& b);

  bq::ref<bq::animator> slidemenu;
  bq::ref<bq::animator> slidemenuflip;
  bq::ref<bq::animator> slidelevelflip;
  // The details panel; carries a canvas_group.
  bq::ref<bq::scene_object> infopan;

  void cheak();
  void infopanhide();
  void infopanshow();
  void viewclickflip();
  void knowobjlevlhide();

 private:
  void fade_details(const char* operation, float alpha);
  // Lowers "back" on the side view menu; false when it is missing.
  bool side_menu_back(const char* operation);
};

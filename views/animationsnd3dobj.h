// The play button: each press closes the menus, then switches the camera's
// automatic orbiting on or off and tints the button to show which.
#pragma once

#include "platform/core/color.h"
#include "platform/scene/component.h"

namespace bq {
template <class T>
class class_builder;
}

class animationsnd3dobj : public bq::component {
  BQ_COMPONENT(animationsnd3dobj)
 public:
  static void describe(bq::class_builder<animationsnd3dobj>& b);

  bool clicked = false;  // true while orbiting is off
  bq::ref<bq::scene_object> playicon;
  bq::color c;  // the button's tint while orbiting is off

  void start();
  void click_();
};

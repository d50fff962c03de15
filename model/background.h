// The background toggle: switches the main camera's background between the
// dark blue and white, and swaps the two icons of its button.
#pragma once

#include "platform/scene/component.h"

namespace bq {
template <class T>
class class_builder;
}

class background : public bq::component {
  BQ_COMPONENT(background)
 public:
  static void describe(bq::class_builder<background>& b);

  bool backchange = false;
  bq::ref<bq::scene_object> Mainanimation_icon;
  bq::ref<bq::scene_object> Main3d_icon;

  void start();
  void hidek();
};

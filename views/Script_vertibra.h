// The two buttons that swap the skeleton model for the set of single vertebrae
// and back.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace bq {
template <class T>
class class_builder;
}

class Script_vertibra : public bq::component {
  BQ_COMPONENT(Script_vertibra)
 public:
  static void describe(bq::class_builder<Script_vertibra>& b);

  bq::ref<bq::scene_object> vertibrag;
  bq::ref<bq::scene_object> skeleton;

  void click();
  void click_return();

 private:
  void show_vertebrae(bool show);
};

// A two-way highlight button: a press hides one object, blacking out its
// image, shows the other and turns the button itself yellow.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace bq {
template <class T>
class class_builder;
}

class Malefemale : public bq::component {
  BQ_COMPONENT(Malefemale)
 public:
  static void describe(bq::class_builder<Malefemale>& b);

  bq::ref<bq::scene_object> hideobject;
  bq::ref<bq::scene_object> ActivateObject;

  void getclick();
};

// One group of a body system (the breast, the reproductive organs...): the
// list of its parts, which its buttons show and hide together.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/color.h"
#include "platform/scene/component.h"

namespace bq {
template <class T>
class class_builder;
}

class childActive : public bq::component {
  BQ_COMPONENT(childActive)
 public:
  static void describe(bq::class_builder<childActive>& b);

  int32_t kmaterial = 0;
  std::vector<bq::ref<bq::scene_object>> Childstagenode;
  bq::color myColor;

  void start();
  void Activechild();
  void DeActivechild();
  void Activeall();
};

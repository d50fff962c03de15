// Holds the two icons of a reproductive-organ button, one per body, and takes
// its own image as it starts; the body choice does the swapping.
#pragma once

#include <memory>

#include "platform/scene/component.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"

namespace bq {
template <class T>
class class_builder;
}

class male_femaleorg_icon : public bq::component {
  BQ_COMPONENT(male_femaleorg_icon)
 public:
  static void describe(bq::class_builder<male_femaleorg_icon>& b);

  std::shared_ptr<const bq::sprite> s1;
  std::shared_ptr<const bq::sprite> s2;
  bq::ref<bq::image> i;

  void start();
};

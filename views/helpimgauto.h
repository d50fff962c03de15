// A help image that follows the scene background (the dark sprite on white,
// the light one on dark) and closes the help overlay when pressed.
#pragma once

#include <memory>

#include "platform/scene/component.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"

namespace bq {
template <class T>
class class_builder;
}

class helpimgauto : public bq::component {
  BQ_COMPONENT(helpimgauto)
 public:
  static void describe(bq::class_builder<helpimgauto>& b);

  std::shared_ptr<const bq::sprite> sprBlack;  // shown on the white background
  std::shared_ptr<const bq::sprite> sprWhite;
  bq::ref<bq::image> i;                // its own, taken at start
  bq::ref<bq::scene_object> Bgvhange;  // carries the background switch

  void start();
  void update();
  void exit();
};

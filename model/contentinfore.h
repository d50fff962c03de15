// Puts the description label of the details panel back where it starts.
#pragma once

#include "platform/scene/component.h"

namespace bq {
template <class T>
class class_builder;
}

class contentinfore : public bq::component {
  BQ_COMPONENT(contentinfore)
 public:
  static void describe(bq::class_builder<contentinfore>& b);

  // The world height the description label returns to.
  static constexpr float rest_height = -0.1023223f;
  // Moves the label's object to that height, keeping its x and z.
  static void return_to_rest(bq::scene_object& description);

  bq::ref<bq::scene_object> dr_Content;

  void resetinfo();
};

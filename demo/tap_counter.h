// A small component for demonstration scenes: counts the presses on its
// object's collider and logs each one.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace bq {
template <class T>
class class_builder;
}

class tap_counter : public bq::component {
  BQ_COMPONENT(tap_counter)
 public:
  static void describe(bq::class_builder<tap_counter>& b);

  int taps = 0;
  std::string message = "tapped";
  float last_tap_time = 0;

  void on_pointer_down();
  void reset();
};

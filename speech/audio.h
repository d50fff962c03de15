// An icon that tints on press: white the first time, red every time after.
#pragma once

#include "platform/scene/component.h"
#include "platform/ui/image.h"

namespace bq {
template <class T>
class class_builder;
}

class audio : public bq::component {
  BQ_COMPONENT(audio)
 public:
  static void describe(bq::class_builder<audio>& b);

  bool audi = true;
  bq::ref<bq::image> i;

  void start();
  void active();
};

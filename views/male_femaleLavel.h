// A label button that shows and hides two objects together, tinting itself
// with the content's colour while they show and the "on" blue while hidden.
#pragma once

#include <cstdint>

#include "platform/core/color.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"

namespace bq {
template <class T>
class class_builder;
}

class male_femaleLavel : public bq::component {
  BQ_COMPONENT(male_femaleLavel)
 public:
  static void describe(bq::class_builder<male_femaleLavel>& b);

  bq::ref<bq::scene_object> m_f;
  bq::ref<bq::scene_object> xray;
  int32_t click = 0;     // 1 while both objects show, 0 while hidden
  bq::ref<bq::image> i;  // its own image
  bq::color myColor;
  bq::color c;

  void start();
  void _click();
  // Shows both objects.
  void refresh();

 private:
  bool show_both(bool show, const char* op);
  void take_own_image();
};

// The labels toggle: while on, the labelled model replaces the plain one, with
// black lettering on a white background and white lettering on the dark one,
// re-applied every frame so a background change shows in the next frame.
#pragma once

#include "platform/core/color.h"
#include "platform/scene/component.h"
#include "platform/ui/image.h"

namespace bq {
template <class T>
class class_builder;
}

class Label_script : public bq::component {
  BQ_COMPONENT(Label_script)
 public:
  static void describe(bq::class_builder<Label_script>& b);

  bool conviewd = false;
  bq::ref<bq::scene_object> BGcheak;
  bq::ref<bq::image> iimg;
  bq::ref<bq::scene_object> blackl;
  bq::ref<bq::scene_object> Whitel;
  bq::color myColor;
  bq::ref<bq::scene_object> MainObjparent;

  void start();
  void update();
  void hidek();
};

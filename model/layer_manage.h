// The refresher of the layer menu, on "Layer menu": recomputes whether each
// layer button's body system is on and tints the buttons to show it.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/color.h"
#include "platform/scene/component.h"
#include "platform/ui/image.h"

namespace bq {
template <class T>
class class_builder;
}

class layer_manage : public bq::component {
  BQ_COMPONENT(layer_manage)
 public:
  static void describe(bq::class_builder<layer_manage>& b);

  // The layer buttons, each with a layer_show_hide and an image.
  std::vector<bq::ref<bq::scene_object>> Gstatus;
  // The statuses last computed, one per button.
  std::vector<bool> Gstatus_sta;
  bq::ref<bq::image> img;
  // Tint of a button whose layer is on.
  bq::color myColor;
  // Tint of a button whose layer is off.
  bq::color colorsele;

  void start();
  void Update_LAYER();
  void chek_status();

 private:
  // Recomputes button i's status; false when the button or its slot is missing.
  bool recompute(std::size_t i);
};

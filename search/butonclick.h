// One item of the search panel's suggestion list: pressing it selects the part
// its caption names, or deselects it when it is the selected part, closes the
// panel and flies the camera to the part.
#pragma once

#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"

namespace bq {
template <class T>
class class_builder;
}

class butonclick : public bq::component {
  BQ_COMPONENT(butonclick)
 public:
  static void describe(bq::class_builder<butonclick>& b);

  // Where the description label's object goes once a suggestion is taken (world height).
  static constexpr float description_height = -0.0822335f;

  bq::ref<bq::button> btn;
  bq::ref<bq::text_label> t;
  bq::ref<bq::scene_object> Obj;
  bq::ref<bq::scene_object> dr_Content;

  void start();
  void TaskOnClick();
};

// The side layer menu on "layerSideMenuInOut": opens and closes like the view
// menu, only while the body model is shown and no animation plays, and closes
// the details panel when it opens over it.
#pragma once

#include "platform/anim/animator.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace bq {
template <class T>
class class_builder;
}

class layermenu_script : public bq::component {
  BQ_COMPONENT(layermenu_script)
 public:
  static void describe(bq::class_builder<layermenu_script>& b);

  bool conviewd = false;
  bq::ref<bq::scene_object> Canvasob;
  bq::ref<bq::animator> outview;
  bq::ref<bq::transform> t;
  bq::ref<bq::scene_object> slidemenuout;

  void start();
  void hidek();
};

// The side view menu on "SideMenuInOut": opens and closes through the "back"
// flags of its own animator and of the one on Canvasob, and moves the floating
// buttons of the camera rig out of the way while it is open.
#pragma once

#include "platform/anim/animator.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace bq {
template <class T>
class class_builder;
}

class viewpanhide : public bq::component {
  BQ_COMPONENT(viewpanhide)
 public:
  static void describe(bq::class_builder<viewpanhide>& b);

  bool conviewd = false;
  bq::ref<bq::scene_object> Canvasob;
  bq::ref<bq::animator> outview;
  bq::ref<bq::transform> t;
  bq::ref<bq::scene_object> slidemenuout;
  bq::ref<bq::scene_object> infoslid;
  bq::ref<bq::scene_object> go;

  void start();
  void hidek();
  void hidek_forinfoclick();
  void getbackviewmenu();
};

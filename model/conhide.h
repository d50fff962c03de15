// The details panel on "infopananimation": slides in and out through its
// "SlideOut" flag and tints the info button's icon to show whether it is open.
#pragma once

#include "platform/anim/animator.h"
#include "platform/core/color.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"
#include "platform/ui/image.h"

namespace bq {
template <class T>
class class_builder;
}

class conhide : public bq::component {
  BQ_COMPONENT(conhide)
 public:
  static void describe(bq::class_builder<conhide>& b);

  bool conview = false;
  bq::ref<bq::scene_object> go;
  bq::ref<bq::scene_object> mainG;
  bq::ref<bq::scene_object> icon;
  bq::ref<bq::scene_object> dr_Content;
  bq::ref<bq::animator> m_animator;
  bq::ref<bq::animator> panalbutton;
  bq::ref<bq::transform> t;
  bool rotate = false;
  bool isVertibra = false;
  bq::ref<bq::image> infoupimgrotete;
  bq::color c;
  bq::color cne;

  void start();
  void hidek();
  void hidek_forinfoclick();
  void panlbuth();
  void panlbuths();
  void resetinfo();
};

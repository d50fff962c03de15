// The skeleton scene's animation mode: the walk and run buttons switch the gait
// of the animated skeleton and tint the label of the one playing; the return
// button brings the static models back and flies the camera home.
#pragma once

#include "platform/anim/animator.h"
#include "platform/core/color.h"
#include "platform/scene/component.h"
#include "platform/ui/text_label.h"

namespace bq {
template <class T>
class class_builder;
}

class animationpanel : public bq::component {
  BQ_COMPONENT(animationpanel)
 public:
  static void describe(bq::class_builder<animationpanel>& b);

  bq::ref<bq::scene_object> anim;  // the animated skeleton
  bq::ref<bq::scene_object> skeleton;
  bq::ref<bq::scene_object> animationObject;  // its animator's "change": true walks, false runs
  bq::ref<bq::scene_object> ligament;
  bq::ref<bq::scene_object> Sceletonmain;
  bq::color c;                 // the playing label's tint, set at start
  bq::ref<bq::text_label> t;   // tinted while running
  bq::ref<bq::text_label> t1;  // tinted while walking
  bq::ref<bq::animator> outview;

  void start();
  void walk();
  void run();
  void return3d();

 private:
  bool tint_labels(const char* operation, bq::color running, bq::color walking);
  bool set_gait(const char* operation, bool walking);
};

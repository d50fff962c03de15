// Gives the body shown its own height. The two bodies share one set of
// skeleton and organ parts, built at the male height; while the female root is
// shown, the shared parts and the female root are scaled down together about
// the body's centre, so the female body stands at her own, smaller height and
// the whole-body view still frames it.
#pragma once

#include "platform/core/vec.h"
#include "platform/scene/component.h"

namespace bq {
template <class T>
class class_builder;
}

class body_stature : public bq::component {
  BQ_COMPONENT(body_stature)
 public:
  static void describe(bq::class_builder<body_stature>& b);

  bq::ref<bq::scene_object> female;  // the female body's root
  float female_scale = 1;            // her height over the height the parts were built at
  bq::vec3 centre;                   // the point that stays put, in the parent's space

  void update();
};

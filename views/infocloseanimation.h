// Takes its object out of the scene when the animation that closes it ends;
// content binds done() to the end of that transition.
#pragma once

#include "platform/scene/component.h"

namespace bq {
template <class T>
class class_builder;
}

class infocloseanimation : public bq::component {
  BQ_COMPONENT(infocloseanimation)
 public:
  static void describe(bq::class_builder<infocloseanimation>& b);

  void done();
};

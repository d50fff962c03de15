// One tooth of "TEETH_CUT". Unlike region parts it acts on the press itself:
// the first press selects the tooth, a press on the selected tooth releases it
// and flies the camera to it.
#pragma once

#include <memory>
#include <string>

#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace bq {
template <class T>
class class_builder;
}

class teethclick : public bq::component {
  BQ_COMPONENT(teethclick)
 public:
  static void describe(bq::class_builder<teethclick>& b);

  std::string Info;
  std::shared_ptr<bq::material> select_m;

  void on_pointer_down();
};

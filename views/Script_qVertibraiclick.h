// One vertebra of the vertebra set. Its press registers with the touch router;
// the router hands the released tap back to backclick(), which selects or
// releases the vertebra within the set.
#pragma once

#include <memory>
#include <string>

#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace bq {
template <class T>
class class_builder;
}

class Script_qVertibraiclick : public bq::component {
  BQ_COMPONENT(Script_qVertibraiclick)
 public:
  static void describe(bq::class_builder<Script_qVertibraiclick>& b);

  std::string Info;
  bq::ref<bq::scene_object> Vertibrak;
  bq::ref<bq::scene_object> dr_CameraSystem;
  std::shared_ptr<bq::material> select_m;

  void on_pointer_down();
  bool IsPointerOverUIObject() const;
  void search_calltoSmoth();
  void backclick();
};

// One part of a cross-section region. Its press registers with the touch
// router; the router hands the released tap back to backclick(), which selects
// or releases the part within its region.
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

class cavityclick : public bq::component {
  BQ_COMPONENT(cavityclick)
 public:
  static void describe(bq::class_builder<cavityclick>& b);

  std::string Info;
  bq::ref<bq::scene_object> canvasG;
  bq::ref<bq::scene_object> dr_game;  // "Game", found at start
  bq::ref<bq::scene_object> Vertibrak;
  bq::ref<bq::scene_object> dr_CameraSystem;
  bq::ref<bq::scene_object> slidemenu;  // "SideMenuInOut", found at start
  std::shared_ptr<bq::material> ma1;
  std::shared_ptr<bq::material> select_m;

  void start();
  void on_pointer_down();
  void backclick();
  void search_calltoSmoth();
  bool IsPointerOverUIObject() const;
};

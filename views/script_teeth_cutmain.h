// The holder of the teeth set on "TEETH_CUT": which tooth is selected, the
// restore of every tooth's look, and the flight to the teeth view at start.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace bq {
template <class T>
class class_builder;
}

class script_teeth_cutmain : public bq::component {
  BQ_COMPONENT(script_teeth_cutmain)
 public:
  static void describe(bq::class_builder<script_teeth_cutmain>& b);

  std::string objeselected;
  bq::ref<bq::mesh_renderer> rend;
  // The one look every tooth shares.
  std::shared_ptr<bq::material> teathcut;
  std::vector<bq::ref<bq::scene_object>> mainvarti;

  void start();
  void refesh();
};

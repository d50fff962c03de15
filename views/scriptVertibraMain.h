// The holder of the single-vertebra set: which vertebra is selected, the
// restore of every vertebra's look, and the flight to the set's view when the
// holder first becomes active.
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

class scriptVertibraMain : public bq::component {
  BQ_COMPONENT(scriptVertibraMain)
 public:
  static void describe(bq::class_builder<scriptVertibraMain>& b);

  // "xyz" after a release.
  std::string objeselected;
  bq::ref<bq::mesh_renderer> rend;
  // The one look every vertebra shares.
  std::shared_ptr<bq::material> sobj;
  // The router reads this to know the set has a tap to take.
  bool selectedobj = false;
  std::vector<bq::ref<bq::scene_object>> mainvarti;

  void start();
  void refesh();
};

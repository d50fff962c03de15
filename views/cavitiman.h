// The holder of one cross-section region ("Stomach_", "Colon", "Villi", ...):
// which of the region's parts is selected, and the restore that paints every
// part with its normal material again.
#pragma once

#include <string>
#include <vector>

#include "platform/render/mesh_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/scroll_view.h"

namespace bq {
template <class T>
class class_builder;
}

class cavitiman : public bq::component {
  BQ_COMPONENT(cavitiman)
 public:
  static void describe(bq::class_builder<cavitiman>& b);

  // "xyz" after a release; empty until the first selection.
  std::string objeselected;
  bq::ref<bq::mesh_renderer> rend;
  bq::ref<bq::scroll_view> myScrollRect;
  // The router reads this to know the region has a tap to take.
  bool selectedobj = false;
  std::vector<bq::ref<bq::scene_object>> mainvarti;

  void refesh();
};

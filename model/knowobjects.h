// The part component: one on every selectable part of the body. It holds the
// part's descriptions, its normal and X-ray materials and its two state fields,
// registers presses with the touch router and toggles the part's selection
// when the router hands a tap back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "platform/ui/text_label.h"

namespace bq {
template <class T>
class class_builder;
}

// The values of knowobjects::knmaterial; 2 is never used.
namespace part_material {
inline constexpr int32_t normal = 0;
inline constexpr int32_t faded = 1;  // the X-ray look
inline constexpr int32_t hidden = 3;
}  // namespace part_material

class knowobjects : public bq::component {
  BQ_COMPONENT(knowobjects)
 public:
  static void describe(bq::class_builder<knowobjects>& b);

  // Shown on deselection: the prompt, then where the descriptions come from.
  static const std::string default_description;

  bq::ref<bq::scene_object> parentobject;
  bool ACTIVE = true;
  int32_t knmaterial = part_material::normal;
  std::vector<std::string> objectinfo;
  // 0 the normal material, 1 the X-ray material.
  std::vector<std::shared_ptr<bq::material>> materials;
  bq::ref<bq::text_label> parntname;
  bq::ref<bq::scene_object> dr_game;
  bq::ref<bq::scene_object> dr_CameraSystem;
  bq::ref<bq::scene_object> dr_Content;

  void start();
  void on_pointer_down();
  void backclick();
  void search_calltoSmoth();
  bool IsPointerOverUIObject() const;
};

// Pins a UI element to a point of the 3D scene: every late update, after the
// cameras have moved, the element's pivot goes to where the point shows
// through "Main Camera", nudged by a screen offset. The point is the target
// object's world position plus a world-space offset. While the point is behind
// the camera, or the target is gone or inactive, the element hides through the
// canvas group on its object (one is added when the object has none), whose
// alpha the anchor owns.
#pragma once

#include <optional>

#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace bq {

class camera;

class world_anchor : public component {
  BQ_COMPONENT(world_anchor)
 public:
  ref<scene_object> target;
  vec3 offset;         // world units, from the target's position
  vec2 screen_offset;  // canvas units, added on screen

  void start();
  void late_update();

  // Whether the last placement found the point in front of the camera.
  bool shown() const { return shown_; }
  // Where the target's position plus `world_offset` shows now, in pixels; none
  // while it is behind the camera, without a camera or an active target.
  std::optional<vec2> project(vec3 world_offset) const;
  // Screen pixels per canvas unit of the canvas above (1 without one).
  float units_to_pixels() const;

 private:
  const camera* main_camera() const;

  bool shown_ = false;
};

}  // namespace bq

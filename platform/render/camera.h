// A camera component: projection state and the mappings between screen, viewport
// and world. It looks along its object's forward (+z), left-handed, y up.
#pragma once

#include "platform/core/color.h"
#include "platform/core/mat4.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"

namespace bq {

struct ray {
  vec3 origin;
  vec3 direction;  // unit length
  vec3 at(float t) const { return origin + direction * t; }
};

class camera : public component {
  BQ_COMPONENT(camera)
 public:
  bool orthographic = false;
  float orthographic_size = 5;  // half the view height in world units
  float field_of_view = 60;     // vertical, degrees
  float near_clip = 0.3f;
  float far_clip = 1000;
  float depth = 0;  // cameras draw in increasing depth
  bq::color background_color{0.19f, 0.3f, 0.47f, 1};
  bool clear_background = true;

  // Width over height of the screen the camera draws to.
  float aspect() const;
  int pixel_width() const;
  int pixel_height() const;

  // Ray from the near plane through a screen point (pixels, origin bottom left).
  ray screen_point_to_ray(vec2 screen) const;
  // x, y in pixels, z the distance in front of the camera in world units.
  vec3 world_to_screen_point(vec3 world) const;
  vec3 screen_to_world_point(vec3 screen) const;
  vec3 world_to_viewport_point(vec3 world) const;
  vec3 viewport_to_world_point(vec3 viewport) const;
  vec2 screen_to_viewport_point(vec2 screen) const;
  vec2 viewport_to_screen_point(vec2 viewport) const;

  mat4 view_matrix() const;
  // OpenGL clip space, depth -1..1.
  mat4 projection_matrix() const;
};

}  // namespace bq

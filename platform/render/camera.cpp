#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/render/screen.h"
#include "platform/scene/engine_context.h"
#include "platform/scene/scene_object.h"

namespace bq {

// The screen of the engine running the scene, or a default one in a bare scene.
static const screen_info& target_screen(const camera& c) {
  static const screen_info fallback;
  auto* s = c.engine().screen;
  return s ? *s : fallback;
}

// A minimized window reports an empty screen; one pixel keeps the mappings finite.
int camera::pixel_width() const { return std::max(1, target_screen(*this).width); }
int camera::pixel_height() const { return std::max(1, target_screen(*this).height); }
float camera::aspect() const {
  return static_cast<float>(pixel_width()) / static_cast<float>(pixel_height());
}

vec2 camera::screen_to_viewport_point(vec2 p) const {
  return {p.x / static_cast<float>(pixel_width()), p.y / static_cast<float>(pixel_height())};
}
vec2 camera::viewport_to_screen_point(vec2 v) const {
  return {v.x * static_cast<float>(pixel_width()), v.y * static_cast<float>(pixel_height())};
}

// Half extents of the view at distance d in front of the camera.
static vec2 half_extents(const camera& c, float d) {
  float h = c.orthographic ? c.orthographic_size : d * std::tan(c.field_of_view * 0.5f * deg2rad);
  return {h * c.aspect(), h};
}

vec3 camera::viewport_to_world_point(vec3 v) const {
  auto& t = transform();
  vec2 he = half_extents(*this, v.z);
  vec3 local{(v.x * 2 - 1) * he.x, (v.y * 2 - 1) * he.y, v.z};
  return t.position() + t.rotation() * local;
}

vec3 camera::world_to_viewport_point(vec3 w) const {
  auto& t = transform();
  vec3 local = t.rotation().inverse() * (w - t.position());
  vec2 he = half_extents(*this, local.z);
  if (he.x == 0 || he.y == 0) return {0.5f, 0.5f, local.z};
  return {local.x / he.x * 0.5f + 0.5f, local.y / he.y * 0.5f + 0.5f, local.z};
}

vec3 camera::screen_to_world_point(vec3 s) const {
  vec2 v = screen_to_viewport_point({s.x, s.y});
  return viewport_to_world_point({v.x, v.y, s.z});
}

vec3 camera::world_to_screen_point(vec3 w) const {
  vec3 v = world_to_viewport_point(w);
  vec2 s = viewport_to_screen_point({v.x, v.y});
  return {s.x, s.y, v.z};
}

ray camera::screen_point_to_ray(vec2 screen) const {
  vec2 v = screen_to_viewport_point(screen);
  vec3 on_near = viewport_to_world_point({v.x, v.y, near_clip});
  vec3 dir = orthographic ? transform().forward() : (on_near - transform().position()).normalized();
  return {on_near, dir};
}

mat4 camera::view_matrix() const {
  // World to camera space, with the camera looking down -z as OpenGL expects. The
  // object's scale is left out, as the screen and viewport mappings leave it out.
  auto& t = transform();
  mat4 w2c = mat4::trs(t.position(), t.rotation(), {1, 1, 1}).inverse_affine();
  mat4 flip;
  flip.at(2, 2) = -1;
  return flip * w2c;
}

mat4 camera::projection_matrix() const {
  mat4 p;
  float n = near_clip, f = far_clip;
  if (orthographic) {
    float h = orthographic_size, w = h * aspect();
    p.at(0, 0) = 1 / w;
    p.at(1, 1) = 1 / h;
    p.at(2, 2) = -2 / (f - n);
    p.at(2, 3) = -(f + n) / (f - n);
  } else {
    float t = 1.0f / std::tan(field_of_view * 0.5f * deg2rad);
    p.at(0, 0) = t / aspect();
    p.at(1, 1) = t;
    p.at(2, 2) = -(f + n) / (f - n);
    p.at(2, 3) = -2 * f * n / (f - n);
    p.at(3, 2) = -1;
    p.at(3, 3) = 0;
  }
  return p;
}

}  // namespace bq

/*
 * Projects the dot's place to the screen through the anchor, then draws a line from there to the
 * pivot and the dot on top. Both shapes are built from plain vertices for each call, and nothing
 * is kept between frames.
 */
#include "platform/ui/leader_line.h"

#include <array>
#include <cmath>
#include <numbers>

#include "platform/render/immediate_draw.h"
#include "platform/scene/engine_context.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/world_anchor.h"

namespace bq {

namespace {

constexpr int dot_sides = 16;

// A convex polygon as one strip: corners taken alternately from either end.
void draw_dot(immediate_draw& draw, vec2 centre, float radius, bq::color c) {
  std::array<vec2, dot_sides> corner;
  for (int i = 0; i < dot_sides; ++i) {
    float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / dot_sides;
    corner[size_t(i)] = centre + vec2{std::cos(a), std::sin(a)} * radius;
  }
  std::array<immediate_vertex, dot_sides> strip;
  // The order is 0, 15, 1, 14 and so on, so that consecutive triples fill the polygon without
  // overlap.
  for (int k = 0, lo = 0, hi = dot_sides - 1; k < dot_sides; ++k)
    strip[size_t(k)] = {corner[size_t(k % 2 == 0 ? lo++ : hi--)], c};
  draw.triangle_strip(strip);
}

void draw_segment(immediate_draw& draw, vec2 a, vec2 b, float width, bq::color c) {
  vec2 d = b - a;
  float length = std::sqrt(d.x * d.x + d.y * d.y);
  // A zero length has no direction and would divide by zero below; NaN is turned away too.
  if (!(length > 0)) return;
  // The perpendicular at half the width: d = (3, 4) with width 10 gives (-4, 3).
  vec2 side = vec2{-d.y, d.x} * (width * 0.5f / length);
  draw.quad({a + side, c}, {b + side, c}, {b - side, c}, {a - side, c});
}

}  // namespace

void leader_line::on_gui() {
  auto* draw = engine().immediate;
  auto* anchor = object().get_component<world_anchor>();
  if (!draw || !anchor || !anchor->shown() || !(groups_at(object()).alpha > 0)) return;
  auto dot = anchor->project(offset);
  if (!dot) return;
  // Width and radius are in canvas units, while drawing is in pixels.
  float scale = anchor->units_to_pixels();
  vec3 pivot = transform().position();
  draw_segment(*draw, *dot, {pivot.x, pivot.y}, width * scale, color);
  // Drawn second, so it covers the line's end.
  if (dot_radius > 0) draw_dot(*draw, *dot, dot_radius * scale, color);
}

}  // namespace bq

/*
 * Turns the screen size into a scale, then writes that scale with the matching size and position
 * into a top-level canvas. scale() reads it back from the transform rather than computing it
 * again. start() does a fit if the engine has a screen.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/render/screen.h"
#include "platform/scene/engine_context.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace bq {

float canvas::scale_for(vec2 screen) const {
  if (scale_mode == canvas_scale_mode::constant_pixel_size) return scale_factor;
  if (reference_resolution.x <= 0 || reference_resolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
    return 1;
  // At match 0.5, twice the reference width at the same height gives w = 1, h = 0 and a scale of
  // about 1.41.
  float w = std::log2(screen.x / reference_resolution.x);
  float h = std::log2(screen.y / reference_resolution.y);
  return std::exp2(w + (h - w) * match_width_or_height);
}

float canvas::scale() const { return transform().lossy_scale().x; }

bool canvas::is_root() const {
  auto* p = object().parent();
  return !p || !p->get_component<rect_transform>();
}

void canvas::fit(const screen_info& screen) {
  if (!is_root()) return;
  vec2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
  float s = scale_for(size);
  // The negated test also catches NaN; size is divided by s below.
  if (!(s > 0) || !std::isfinite(s)) s = 1;
  auto* r = object().get_component<rect_transform>();
  if (!r) r = object().add_component<rect_transform>();
  r->set_anchor_min({0, 0});
  r->set_anchor_max({0, 0});
  r->set_pivot({0.5f, 0.5f});
  // The anchors coincide, so this is the whole size: 540 pixels at scale 0.5 make 1080 units.
  r->set_size_delta(size / s);
  // Each frame fits again; what did not change is not set, so matrices stay cached.
  auto& t = transform();
  vec3 at{size.x * 0.5f, size.y * 0.5f, 0}, scale{s, s, 1};
  if (t.local_position() != at) t.set_local_position(at);
  if (t.local_rotation() != quat::identity()) t.set_local_rotation(quat::identity());
  if (t.local_scale() != scale) t.set_local_scale(scale);
}

void canvas::start() {
  if (auto* s = engine().screen) fit(*s);
}

}  // namespace bq

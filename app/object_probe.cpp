/*
 * Answers questions about a scene object by looking at the platform components it carries. The
 * runner uses the screen rectangle to aim taps and pixel checks, and the property reader for its
 * get and expect steps. Nothing here changes the scene.
 */
#include "app/object_probe.h"

#include <algorithm>

#include "platform/physics/mesh_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/font.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"

namespace bq {

using nlohmann::json;

// Gives nothing only when the object is no UI element and the scene has no main camera.
std::optional<rect> screen_rect(engine& e, scene_object& o) {
  if (auto* r = o.get_component<rect_transform>()) return r->world_rect();
  auto* cam = e.main_camera();
  if (!cam) return std::nullopt;
  auto& t = o.transform();
  auto* r = o.get_component<mesh_renderer>();
  std::vector<vec3> corners;
  if (r && r->mesh && !r->mesh->positions.empty()) {
    aabb b = r->mesh->bounds();
    // The three low bits of i choose min or max per axis, so the loop visits all eight corners: i
    // = 5 (binary 101) takes max x, min y, max z.
    for (int i = 0; i < 8; ++i)
      corners.push_back(t.transform_point(
          {i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z}));
  } else {
    corners.push_back(t.position());
  }
  // Start values far outside any screen let the first corner replace both. With a single corner
  // the rectangle has no size, but its centre is still that point.
  vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (auto& c : corners) {
    vec3 s = cam->world_to_screen_point(c);
    lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
    hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
  }
  return rect::from_min_max(lo, hi);
}

// The label that shows an object's text: its own, or its input field's.
static text_label* label_of(scene_object& o) {
  // The object's own label wins. The input field's may be null, so callers test the result.
  if (auto* l = o.get_component<text_label>()) return l;
  if (auto* f = o.get_component<input_field>()) return f->text_component.get();
  return nullptr;
}

// A null result has two meanings, told apart by `error`: left empty, null is the value, as for an
// object without a material.
json read_property(engine& e, scene_object& o, const std::string& name, std::string& error) {
  if (name == "active") return o.active_in_hierarchy();
  if (name == "active_self") return o.active_self();
  if (name == "material") {
    auto* r = o.get_component<mesh_renderer>();
    if (!r || !r->shared_material()) return nullptr;
    return r->shared_material()->name;
  }
  if (name == "collider_enabled") {
    auto* c = o.get_component<mesh_collider>();
    if (!c) return nullptr;
    return c->enabled;
  }
  if (name == "position") {
    vec3 p = o.transform().position();
    return json::array({p.x, p.y, p.z});
  }
  if (name == "screen_rect") {
    auto r = screen_rect(e, o);
    if (!r) return nullptr;
    return json::array({r->x, r->y, r->width, r->height});
  }
  if (name == "text") {
    if (auto* f = o.get_component<input_field>()) return f->text();
    if (auto* l = label_of(o)) return l->text;
    error = "\"" + o.name + "\" has no text label or input field";
    return nullptr;
  }
  if (name == "color") {
    auto* g = o.get_component<graphic>();
    if (!g) {
      error = "\"" + o.name + "\" has no label or image";
      return nullptr;
    }
    return json::array({g->color.r, g->color.g, g->color.b, g->color.a});
  }
  if (name == "font" || name == "font_size") {
    auto* l = label_of(o);
    if (!l) {
      error = "\"" + o.name + "\" has no text label";
      return nullptr;
    }
    if (name == "font_size") return l->font_size;
    // A label without a font reads as null, not as an error.
    return l->font ? json(l->font->name) : json(nullptr);
  }
  error = "unknown property \"" + name + "\"";
  return nullptr;
}

}  // namespace bq

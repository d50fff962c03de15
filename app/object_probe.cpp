#include "app/object_probe.h"

#include <algorithm>

#include "platform/physics/mesh_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"

namespace bq {

using nlohmann::json;

std::optional<screen_rect_px> screen_rect(engine& e, scene_object& o) {
  auto* cam = e.main_camera();
  if (!cam) return std::nullopt;
  auto& t = o.transform();
  auto* r = o.get_component<mesh_renderer>();
  std::vector<vec3> corners;
  if (r && r->mesh && !r->mesh->positions.empty()) {
    aabb b = r->mesh->bounds();
    for (int i = 0; i < 8; ++i)
      corners.push_back(t.transform_point(
          {i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z}));
  } else {
    corners.push_back(t.position());
  }
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (auto& c : corners) {
    vec3 s = cam->world_to_screen_point(c);
    x0 = std::min(x0, s.x), y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
  }
  return screen_rect_px{x0, y0, x1 - x0, y1 - y0};
}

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
    return json::array({r->x, r->y, r->w, r->h});
  }
  if (name == "text" || name == "color" || name == "font" || name == "font_size") {
    error = "property \"" + name + "\" needs the UI toolkit, which this build does not have yet";
    return nullptr;
  }
  error = "unknown property \"" + name + "\"";
  return nullptr;
}

}  // namespace bq

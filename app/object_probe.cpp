/*
 * Answers questions about one scene object: where it lies on the screen, and what a named property
 * of it reads. read_property looks the name up in a fixed table and runs that entry's function,
 * which gives back JSON. A null result alone is an ordinary answer; only a filled error string
 * marks a failed read. The text and font entries share one label search, and screen_rect serves
 * both the table and callers that need a point to touch.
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

// A UI element is answered before the camera is asked for, so it has bounds even in a scene
// without a main camera. For other objects, having no main camera is the one case that returns
// nothing.
std::optional<rect> screen_rect(engine& e, scene_object& o) {
  if (auto* r = o.get_component<rect_transform>()) return r->world_rect();
  auto* cam = e.main_camera();
  if (!cam) return std::nullopt;
  auto& t = o.transform();
  auto* r = o.get_component<mesh_renderer>();
  std::vector<vec3> corners;
  if (r && r->mesh && !r->mesh->positions.empty()) {
    aabb b = r->mesh->bounds();
    // The low three bits of i pick min or max per axis: i = 5 (binary 101) takes max x, min y and
    // max z. All eight corners are needed because, after rotation, any of them can be the
    // outermost on screen.
    for (int i = 0; i < 8; ++i)
      corners.push_back(t.transform_point(
          {i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z}));
  } else {
    // A single point gives a rectangle of zero size, whose centre is still a usable place to
    // touch.
    corners.push_back(t.position());
  }
  // The limits start inside out, so the first corner replaces both.
  vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (auto& c : corners) {
    vec3 s = cam->world_to_screen_point(c);
    lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
    hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
  }
  return rect::from_min_max(lo, hi);
}

namespace {

// The label that shows an object's text: its own, its input field's, else the
// first below it depth-first, as a button shows its caption.
text_label* label_of(scene_object& o) {
  if (auto* l = o.get_component<text_label>()) return l;
  // May hand back null when the field has no text component; need_label then reports it like an
  // absent label.
  if (auto* f = o.get_component<input_field>()) return f->text_component.get();
  return o.get_component_in_children<text_label>(true);
}

// Returns null with `error` filled, and the callers turn that into JSON null.
text_label* need_label(scene_object& o, std::string& error) {
  auto* l = label_of(o);
  if (!l) error = "\"" + o.name + "\" has no text label, nor one below it";
  return l;
}

json vector_json(vec3 v) { return json::array({v.x, v.y, v.z}); }

// The lambdas capture nothing, which lets them convert to the plain function pointer in
// object_property. A line break in a help string starts a continuation line that the help printer
// indents.
const object_property properties[] = {
    {"text",
     "its label's or input field's text, else that of the first\n"
     "label below it, depth-first, as a button shows its caption",
     [](engine&, scene_object& o, std::string& error) -> json {
       // The input field's own text comes first here, ahead of any label on the same object.
       if (auto* f = o.get_component<input_field>()) return f->text();
       auto* l = need_label(o, error);
       return l ? json(l->text) : json(nullptr);
     }},
    {"color", "its label's or image's colour [r, g, b, a]",
     [](engine&, scene_object& o, std::string& error) -> json {
       auto* g = o.get_component<graphic>();
       if (!g) {
         error = "\"" + o.name + "\" has no label or image";
         return nullptr;
       }
       return json::array({g->color.r, g->color.g, g->color.b, g->color.a});
     }},
    {"font", "its label's font name (the label as for text)",
     [](engine&, scene_object& o, std::string& error) -> json {
       auto* l = need_label(o, error);
       // A label without a font reads as null and sets no error; only an absent label does.
       return l && l->font ? json(l->font->name) : json(nullptr);
     }},
    {"font_size", "its label's font size (the label as for text)",
     [](engine&, scene_object& o, std::string& error) -> json {
       auto* l = need_label(o, error);
       return l ? json(l->font_size) : json(nullptr);
     }},
    {"active", "active with every parent",
     [](engine&, scene_object& o, std::string&) -> json { return o.active_in_hierarchy(); }},
    {"active_self", "its own active flag",
     [](engine&, scene_object& o, std::string&) -> json { return o.active_self(); }},
    {"material", "its renderer's material name, null without one",
     [](engine&, scene_object& o, std::string&) -> json {
       auto* r = o.get_component<mesh_renderer>();
       // No error is set, so a script can expect null here.
       if (!r || !r->shared_material()) return nullptr;
       return r->shared_material()->name;
     }},
    {"collider_enabled", "its mesh collider is enabled, null without one",
     [](engine&, scene_object& o, std::string&) -> json {
       auto* c = o.get_component<mesh_collider>();
       return c ? json(c->enabled) : json(nullptr);
     }},
    {"position", "its world position [x, y, z]",
     [](engine&, scene_object& o, std::string&) -> json {
       return vector_json(o.transform().position());
     }},
    {"rotation", "its local Euler angles in degrees [x, y, z]",
     [](engine&, scene_object& o, std::string&) -> json {
       return vector_json(o.transform().local_euler_angles());
     }},
    {"screen_rect", "its bounds on screen [x, y, width, height] in pixels",
     [](engine& e, scene_object& o, std::string&) -> json {
       auto r = screen_rect(e, o);
       if (!r) return nullptr;
       return json::array({r->x, r->y, r->width, r->height});
     }},
    {"path", "its scene path from its root (\"Canvas/Panel/Label\")",
     [](engine&, scene_object& o, std::string&) -> json { return o.path(); }},
};

}  // namespace

std::span<const object_property> object_properties() { return properties; }

json read_property(engine& e, scene_object& o, const std::string& name, std::string& error) {
  // The name must match exactly, case included.
  for (auto& p : properties)
    if (name == p.name) return p.read(e, o, error);
  error = "unknown property \"" + name + "\"";
  return nullptr;
}

}  // namespace bq

/*
 * Places an element over a scene point by projecting the point to pixels and writing the result to
 * the transform on each late update. start makes sure there is a canvas group, which late_update
 * then uses to hide the element whenever project finds no point.
 */
#include "platform/ui/world_anchor.h"

#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"

namespace bq {

void world_anchor::start() {
  if (!object().get_component<canvas_group>()) object().add_component<canvas_group>();
}

const camera* world_anchor::main_camera() const {
  auto* o = owner_scene().find("Main Camera");
  return o ? o->get_component<camera>() : nullptr;
}

float world_anchor::units_to_pixels() const {
  for (auto* at = &object(); at; at = at->parent())
    if (auto* c = at->get_component<canvas>()) return c->scale();
  return 1;
}

std::optional<vec2> world_anchor::project(vec3 world_offset) const {
  auto* cam = main_camera();
  auto* t = target.get();
  if (!cam || !t || !t->active_in_hierarchy()) return std::nullopt;
  vec3 p = cam->world_to_screen_point(t->transform().position() + world_offset);
  // Written as a negation so that a depth that is not a number is rejected too.
  if (!(p.z > 0)) return std::nullopt;
  return vec2{p.x, p.y};
}

void world_anchor::late_update() {
  auto point = project(offset);
  shown_ = point.has_value();
  if (auto* group = object().get_component<canvas_group>()) group->alpha = shown_ ? 1.0f : 0.0f;
  if (!shown_) return;
  // The projected point is already in pixels, so only the offset is scaled: at scale 2, an offset
  // of 10 moves the element 20 pixels.
  vec2 at = *point + screen_offset * units_to_pixels();
  auto& t = transform();
  t.set_position({at.x, at.y, t.position().z});
}

}  // namespace bq

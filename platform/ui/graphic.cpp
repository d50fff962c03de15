/*
 * Answers a graphic's canvas, tint and hit test by walking up the hierarchy on each call, so a
 * moved object needs no update here.
 */
#include "platform/ui/graphic.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"

namespace bq {

bq::rect_transform* graphic::rect_transform() const {
  return object().get_component<bq::rect_transform>();
}

bq::canvas* graphic::canvas() const {
  // Starts at the object itself, so its own canvas wins over one above.
  for (auto* at = &object(); at; at = at->parent())
    if (auto* c = at->get_component<bq::canvas>()) return c;
  return nullptr;
}

bq::color graphic::drawn_color() const {
  bq::color c = color;
  c.a *= groups_at(object()).alpha;
  return c;
}

bool graphic::contains_screen_point(vec2 screen) const {
  auto* r = rect_transform();
  if (!r || !r->contains_screen_point(screen)) return false;
  // Starts at the parent, so a mask does not clip a graphic on its own object.
  for (auto* at = object().parent(); at; at = at->parent()) {
    auto* mask = at->get_component<rect_mask>();
    if (!mask || !mask->enabled) continue;
    auto* clip = at->get_component<bq::rect_transform>();
    if (clip && !clip->contains_screen_point(screen)) return false;
  }
  return true;
}

}  // namespace bq

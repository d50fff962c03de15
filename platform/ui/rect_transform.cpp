#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace bq {

namespace {

constexpr vec2 mul(vec2 a, vec2 b) { return {a.x * b.x, a.y * b.y}; }

// Counts changes of any element's anchors, pivot or size, which is what the
// cached rectangles depend on besides the hierarchy. Starts above the caches' 0.
uint64_t layout_changes = 1;

// The parent's rectangle, or an empty one at the origin for a top element.
bq::rect parent_space(const rect_transform& r) {
  auto* p = r.parent_rect();
  return p ? p->rect() : bq::rect{};
}

// Every element whose place depends on r's rectangle, with r itself first.
void collect(rect_transform& r, std::vector<std::pair<rect_transform*, vec2>>& out) {
  out.emplace_back(&r, r.anchored_position());
  for (auto* child : r.transform().children())
    if (auto* c = child->object().get_component<rect_transform>()) collect(*c, out);
}

}  // namespace

rect_transform* rect_transform::parent_rect() const {
  auto* p = object().parent();
  return p ? p->get_component<rect_transform>() : nullptr;
}

bq::rect rect_transform::rect() const {
  uint64_t structure = owner_scene().structure_version();
  if (rect_layout_ != layout_changes || rect_structure_ != structure) {
    vec2 size = mul(parent_space(*this).size(), anchor_max_ - anchor_min_) + size_delta_;
    rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    rect_layout_ = layout_changes;
    rect_structure_ = structure;
  }
  return rect_;
}

vec2 rect_transform::anchor_reference() const {
  bq::rect parent = parent_space(*this);
  vec2 at = anchor_min_ + mul(anchor_max_ - anchor_min_, pivot_);
  return parent.min() + mul(parent.size(), at);
}

vec2 rect_transform::anchored_position() const {
  vec3 p = transform().local_position();
  return vec2{p.x, p.y} - anchor_reference();
}

void rect_transform::place(vec2 anchored) {
  vec2 at = anchor_reference() + anchored;
  vec3 now = transform().local_position();
  // Unchanged places are left alone so the transforms below keep their cached matrices.
  if (at.x != now.x || at.y != now.y) transform().set_local_position({at.x, at.y, now.z});
}

void rect_transform::set_anchored_position(vec2 p) { place(p); }

// Everything below is placed relative to this rectangle, so a change of its size
// or pivot would otherwise drag the children's anchored positions along.
template <class F>
void rect_transform::change_keeping_positions(F&& change) {
  std::vector<std::pair<rect_transform*, vec2>> kept;
  collect(*this, kept);
  change();
  ++layout_changes;
  for (auto& [r, anchored] : kept) r->place(anchored);
}

void rect_transform::set_anchor_min(vec2 a) {
  if (a != anchor_min_) change_keeping_positions([&] { anchor_min_ = a; });
}
void rect_transform::set_anchor_max(vec2 a) {
  if (a != anchor_max_) change_keeping_positions([&] { anchor_max_ = a; });
}
void rect_transform::set_pivot(vec2 p) {
  if (p != pivot_) change_keeping_positions([&] { pivot_ = p; });
}
void rect_transform::set_size_delta(vec2 d) {
  if (d != size_delta_) change_keeping_positions([&] { size_delta_ = d; });
}

vec2 rect_transform::offset_min() const { return anchored_position() - mul(size_delta_, pivot_); }
vec2 rect_transform::offset_max() const {
  return anchored_position() + mul(size_delta_, vec2{1, 1} - pivot_);
}

void rect_transform::set_offset_min(vec2 o) {
  vec2 shift = o - offset_min();
  vec2 anchored = anchored_position() + mul(shift, vec2{1, 1} - pivot_);
  set_size_delta(size_delta_ - shift);
  place(anchored);
}

void rect_transform::set_offset_max(vec2 o) {
  vec2 shift = o - offset_max();
  vec2 anchored = anchored_position() + mul(shift, pivot_);
  set_size_delta(size_delta_ + shift);
  place(anchored);
}

bq::rect rect_transform::world_rect() const {
  bq::rect r = rect();
  const mat4& m = transform().local_to_world();
  vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  for (vec2 c : {r.min(), r.max(), vec2{r.x, r.y + r.height}, vec2{r.x + r.width, r.y}}) {
    vec3 w = m.transform_point({c.x, c.y, 0});
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
  }
  return bq::rect::from_min_max(lo, hi);
}

bool rect_transform::screen_to_local(vec2 screen, vec2& local) const {
  // The screen looks straight down z, so only the plane's x and y axes matter:
  // solve origin + u * x_axis + v * y_axis = screen in x and y.
  const mat4& m = transform().local_to_world();
  vec2 ax{m.at(0, 0), m.at(1, 0)}, ay{m.at(0, 1), m.at(1, 1)};
  vec2 d = screen - vec2{m.at(0, 3), m.at(1, 3)};
  float det = ax.x * ay.y - ay.x * ax.y;
  if (std::fabs(det) < 1e-9f) return false;
  local = {(d.x * ay.y - ay.x * d.y) / det, (ax.x * d.y - ax.y * d.x) / det};
  return true;
}

bool rect_transform::contains_screen_point(vec2 screen) const {
  vec2 local;
  return screen_to_local(screen, local) && rect().contains(local);
}

}  // namespace bq

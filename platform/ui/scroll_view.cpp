/*
 * Scrolls by comparing the view's rectangle with the content's, both in the view's space, and
 * shifting the content's local position by the difference wanted. Position setters, drags and
 * inertia all end in move_content; the last two first ask clamp_offset how far they overshoot.
 * late_update runs the inertia, or samples the speed of a drag in progress, then compares the
 * content with the snapshot from remember_position. Listeners therefore hear of a move made by a
 * setter or a drag at the next late_update, not inside that call.
 */
#include "platform/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/clock.h"
#include "platform/core/mathf.h"
#include "platform/scene/engine_context.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/axis.h"

namespace bq {

namespace {

// Below this, a clamp correction or a velocity is noise.
constexpr float clamp_slack = 0.001f;
constexpr float resting_speed = 1;

// The bounds of r's rectangle in the space of another element.
bq::rect bounds_in(const rect_transform& r, const rect_transform& space) {
  // All four corners are mapped, since under rotation any of them can become the extreme one.
  mat4 to = space.transform().world_to_local() * r.transform().local_to_world();
  bq::rect own = r.rect();
  vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  for (vec2 c :
       {own.min(), own.max(), vec2{own.x, own.y + own.height}, vec2{own.x + own.width, own.y}}) {
    vec3 p = to.transform_point({c.x, c.y, 0});
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return bq::rect::from_min_max(lo, hi);
}

}  // namespace

// May be null when the object has no rectangle of its own, so callers test the result.
rect_transform* scroll_view::view() const {
  if (auto* v = viewport.get()) return v;
  return object().get_component<rect_transform>();
}

bq::rect scroll_view::view_bounds() const {
  auto* v = view();
  return v ? v->rect() : bq::rect{};
}

bq::rect scroll_view::content_bounds() const {
  auto* c = content.get();
  auto* v = view();
  if (!c || !v) return {};
  bq::rect b = bounds_in(*c, *v);
  bq::rect view_rect = v->rect();
  // Content smaller than the view counts as view sized, grown about its pivot,
  // so clamping holds it where its pivot says (a list pinned to its top).
  vec2 excess = view_rect.size() - b.size();
  // A content of height 40 at the top of a view 0..100 with pivot y 1 has an excess of 60: its
  // bottom drops from 60 to 0 and its top stays at 100.
  if (excess.x > 0) {
    b.x -= excess.x * c->pivot().x;
    b.width = view_rect.width;
  }
  if (excess.y > 0) {
    b.y -= excess.y * c->pivot().y;
    b.height = view_rect.height;
  }
  return b;
}

vec2 scroll_view::normalized_position() const {
  bq::rect vb = view_bounds(), cb = content_bounds();
  vec2 out;
  for (int a = 0; a < 2; ++a) {
    // With a view of 0..100 and content of -50..250, 200 units are hidden and 50 of them lie
    // before the view, which reads as 0.25.
    float hidden = coord(cb.size(), a) - coord(vb.size(), a);
    if (hidden > clamp_slack)
      coord_ref(out, a) = (coord(vb.min(), a) - coord(cb.min(), a)) / hidden;
  }
  return out;
}

void scroll_view::set_axis(int axis, float value) {
  bq::rect vb = view_bounds(), cb = content_bounds();
  float hidden = coord(cb.size(), axis) - coord(vb.size(), axis);
  vec2 d;
  // The inverse of normalized_position: for that content a value of 1 gives 0 - 200 + 50 = -150,
  // which brings its far edge from 250 to the view's 100.
  coord_ref(d, axis) = coord(vb.min(), axis) - clamp01(value) * hidden - coord(cb.min(), axis);
  move_content(d);
  coord_ref(velocity_, axis) = 0;
}

void scroll_view::set_normalized_position(vec2 p) {
  set_axis(0, p.x);
  set_axis(1, p.y);
}
void scroll_view::set_horizontal_normalized_position(float v) { set_axis(0, v); }
void scroll_view::set_vertical_normalized_position(float v) { set_axis(1, v); }

void scroll_view::move_content(vec2 d) {
  auto* c = content.get();
  auto* v = view();
  if (!c || !v || d == vec2{}) return;
  // A displacement goes from view space through world space into the parent's space, because that
  // is where the local position is expressed.
  vec3 world = v->transform().local_to_world().transform_vector({d.x, d.y, 0});
  auto* parent = c->transform().parent();
  vec3 local = parent ? parent->world_to_local().transform_vector(world) : world;
  c->transform().set_local_position(c->transform().local_position() + local);
}

vec2 scroll_view::clamp_offset(vec2 d) const {
  bq::rect vb = view_bounds(), cb = content_bounds();
  vec2 offset;
  const bool moves[2] = {horizontal, vertical};
  for (int a = 0; a < 2; ++a) {
    if (!moves[a]) continue;
    // Negative when the move would open a gap at the low edge: content at -50 moved by 80 lands at
    // 30, so the offset is -30. Content bounds are at least view sized, so both edges cannot gap
    // at once.
    float to_min = coord(vb.min(), a) - (coord(cb.min(), a) + coord(d, a));
    float to_max = coord(vb.max(), a) - (coord(cb.max(), a) + coord(d, a));
    if (to_min < -clamp_slack)
      coord_ref(offset, a) = to_min;
    else if (to_max > clamp_slack)
      coord_ref(offset, a) = to_max;
  }
  return offset;
}

bool scroll_view::can_drag() const { return is_active_and_enabled() && content && view(); }

void scroll_view::begin_drag(const pointer_event& e) {
  auto* v = view();
  // From where the finger went down, so the content stays under it once the
  // drag threshold is passed.
  if (!content || !v || !v->screen_to_local(e.press_position, pointer_start_)) return;
  content_start_ = content->transform().local_position();
  dragging_ = true;
}

void scroll_view::drag(const pointer_event& e) {
  auto* v = view();
  vec2 p;
  if (!dragging_ || !content || !v || !v->screen_to_local(e.position, p)) return;
  // Measured from where the drag began, so clamping at an edge does not lose
  // the finger's place: moving back starts moving the content again there.
  content->transform().set_local_position(content_start_);
  // The whole distance since the press, which is why the content was put back first: clamp_offset
  // measures from where the content is now.
  vec2 d = p - pointer_start_;
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  move_content(d + clamp_offset(d));
}

void scroll_view::remember_position() {
  bq::rect cb = content_bounds();
  last_min_ = cb.min();
  last_size_ = cb.size();
}

void scroll_view::late_update() {
  if (!content || !view()) return;
  float dt = engine().clock ? engine().clock->unscaled_delta_time() : 0;
  if (dt > 0 && !dragging_) {
    vec2 move;
    const bool moves[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
      float& v = coord_ref(velocity_, a);
      if (!inertia || !moves[a]) v = 0;
      // Raising the rate to dt makes the decay independent of the frame rate: at 0.135, two
      // half-second frames each keep about 0.37, together 0.135.
      v *= std::pow(clamp01(deceleration_rate), dt);
      if (std::fabs(v) < resting_speed) v = 0;
      coord_ref(move, a) = v * dt;
    }
    // Asked even at rest, so content left outside its limits by a resize is pulled back.
    vec2 offset = clamp_offset(move);
    // An edge stops the movement along that axis.
    if (offset.x != 0) velocity_.x = 0;
    if (offset.y != 0) velocity_.y = 0;
    move_content(move + offset);
  } else if (dt > 0 && inertia) {
    vec2 now = content_bounds().min();
    // Blends a tenth of the way per hundredth of a second, to smooth uneven pointer steps. It must
    // run before remember_position overwrites last_min_.
    velocity_ = lerp(velocity_, (now - last_min_) / dt, dt * 10);
  }
  bq::rect cb = content_bounds();
  if (cb.min() != last_min_ || cb.size() != last_size_) {
    remember_position();
    on_value_changed.invoke(normalized_position());
  }
}

}  // namespace bq

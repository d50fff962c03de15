/*
 * Turns pointer positions into a value and the value into anchors. A press sets grab_offset_, and
 * follow subtracts it to find the fraction of the track under the pointer. Every new value passes
 * through change, which clamps it, stores it, lays out the fill and handle, and then notifies if
 * asked.
 */
#include "platform/ui/slider.h"

#include "platform/core/mathf.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/axis.h"

namespace bq {

float slider::clamped(float v) const {
  v = clampf(v, min_, max_);
  return whole_ ? static_cast<float>(round_half_even(v)) : v;
}

void slider::change(float v, bool notify) {
  v = clamped(v);
  // Compared after clamping, so dragging past an end or within one whole step does not notify
  // again.
  if (v == value_) return;
  value_ = v;
  lay_out();
  if (notify) on_value_changed.invoke(value_);
}

void slider::set_value(float v) { change(v, true); }
void slider::set_value_without_notify(float v) { change(v, false); }
void slider::set_min_value(float v) {
  min_ = v;
  change(value_, true);
  // Needed even when the value stands: 5 in 0..10 sits at 0.5, but at about 0.17 once the minimum
  // is 4, and change returns early.
  lay_out();
}
void slider::set_max_value(float v) {
  max_ = v;
  change(value_, true);
  lay_out();
}
void slider::set_whole_numbers(bool on) {
  whole_ = on;
  change(value_, true);
}

float slider::normalized_value() const {
  return max_ == min_ ? 0 : clamp01((value_ - min_) / (max_ - min_));
}
void slider::set_normalized_value(float t) { set_value(min_ + (max_ - min_) * clamp01(t)); }

bool slider::reversed() const {
  return direction == slider_direction::right_to_left ||
         direction == slider_direction::top_to_bottom;
}
int slider::axis() const {
  return direction == slider_direction::left_to_right ||
                 direction == slider_direction::right_to_left
             ? 0
             : 1;
}

// Anchors are fractions of the parent's rectangle, so measuring the pointer there matches what
// lay_out writes.
rect_transform* slider::track() const {
  if (auto* h = handle_rect.get())
    if (auto* p = h->parent_rect()) return p;
  if (auto* f = fill_rect.get())
    if (auto* p = f->parent_rect()) return p;
  return object().get_component<rect_transform>();
}

void slider::press_for_drag(const pointer_event& e) {
  grab_offset_ = 0;
  auto* h = handle_rect.get();
  auto* t = track();
  vec2 on_handle, on_track;
  if (h && t && h->contains_screen_point(e.position) && t->screen_to_local(e.position, on_track) &&
      h->screen_to_local(e.position, on_handle)) {
    // The handle's centre in the track's space, from the handle's own rectangle.
    vec2 centre = on_track - (on_handle - h->rect().center());
    // With the centre at 40 and the finger at 43 this is 3, which follow takes off again, so
    // grabbing the handle does not move it.
    grab_offset_ = coord(on_track, axis()) - coord(centre, axis());
    return;
  }
  follow(e.position);
}

void slider::follow(vec2 screen) {
  auto* t = track();
  vec2 p;
  if (!t || !t->screen_to_local(screen, p)) return;
  bq::rect r = t->rect();
  float length = coord(r.size(), axis());
  if (length <= 0) return;
  // On a track of -50..50, a finger at 28 with offset 3 gives (28 - 3 + 50) / 100 = 0.75, or 0.25
  // when reversed.
  float f = clamp01((coord(p, axis()) - grab_offset_ - coord(r.min(), axis())) / length);
  set_normalized_value(reversed() ? 1 - f : f);
}

void slider::lay_out() {
  float f = normalized_value();
  int a = axis();
  if (auto* fill = fill_rect.get()) {
    vec2 lo = fill->anchor_min(), hi = fill->anchor_max();
    coord_ref(lo, a) = reversed() ? 1 - f : 0;
    coord_ref(hi, a) = reversed() ? 1 : f;
    fill->set_anchor_min(lo);
    fill->set_anchor_max(hi);
  }
  if (auto* h = handle_rect.get()) {
    vec2 lo = h->anchor_min(), hi = h->anchor_max();
    // Equal anchors pin the handle to a point, so it moves along the track without stretching.
    coord_ref(lo, a) = coord_ref(hi, a) = reversed() ? 1 - f : f;
    h->set_anchor_min(lo);
    h->set_anchor_max(hi);
  }
}

}  // namespace bq

// A viewport onto a larger content rectangle that a drag moves. Movement is
// clamped so the content never leaves the viewport (content smaller than the
// viewport stays put, aligned by its pivot); after a release the content keeps
// going with the drag's velocity, which decays by deceleration_rate per second.
// Positions are measured in the viewport's space.
#pragma once

#include "platform/core/vec.h"
#include "platform/scene/ref.h"
#include "platform/ui/drag_target.h"
#include "platform/ui/rect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event.h"

namespace bq {

class scroll_view : public component, public drag_target {
  BQ_COMPONENT(scroll_view)
 public:
  ref<rect_transform> content;
  ref<rect_transform> viewport;  // empty: the scroll view's own rectangle
  bool horizontal = true;
  bool vertical = true;
  bool inertia = true;
  // The fraction of the velocity left after a second.
  float deceleration_rate = 0.135f;
  // With the normalized position, in the frame the content moved.
  ui_event<vec2> on_value_changed;

  // 0..1 per axis: x 0 left edge, 1 right; y 0 bottom, 1 top. An axis along
  // which the content fits in the viewport reads 0.
  vec2 normalized_position() const;
  // Moves the content there (clamped to 0..1) and stops its movement.
  void set_normalized_position(vec2 p);
  float horizontal_normalized_position() const { return normalized_position().x; }
  float vertical_normalized_position() const { return normalized_position().y; }
  void set_horizontal_normalized_position(float v);
  void set_vertical_normalized_position(float v);

  // Viewport units per second.
  vec2 velocity() const { return velocity_; }
  void set_velocity(vec2 v) { velocity_ = v; }
  void stop_movement() { velocity_ = {}; }
  bool is_dragging() const { return dragging_; }

  // The rectangles the movement compares, in the viewport's space; the content's
  // grown to at least the viewport's size.
  bq::rect view_bounds() const;
  bq::rect content_bounds() const;

  bool can_drag() const override;
  void press_for_drag(const pointer_event& e) override { stop_movement(); }
  void begin_drag(const pointer_event& e) override;
  void drag(const pointer_event& e) override;
  void end_drag(const pointer_event& e) override { dragging_ = false; }

  void start() { remember_position(); }
  // Inertia, clamping, velocity and change notification, once a frame.
  void late_update();

 private:
  rect_transform* view() const;
  // Moves the content by d viewport units.
  void move_content(vec2 d);
  // How much further than d the content must move to stay inside the viewport.
  vec2 clamp_offset(vec2 d) const;
  void set_axis(int axis, float value);
  void remember_position();

  vec2 velocity_;
  bool dragging_ = false;
  vec2 pointer_start_;  // where the drag began, viewport space
  vec3 content_start_;  // the content's local position then
  vec2 last_min_;       // the content's corner at the last notification
  vec2 last_size_;
};

}  // namespace bq

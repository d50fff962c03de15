// A value between a minimum and a maximum picked by dragging a handle along a
// track. The value is always clamped to the range (and rounded when whole
// numbers are on); a press on the track jumps the handle there, a press on the
// handle keeps the finger's place on it. The fill and the handle are laid out
// through their anchors, so renderers draw them where the value is.
#pragma once

#include "platform/scene/ref.h"
#include "platform/ui/drag_target.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace bq {

enum class slider_direction { left_to_right, right_to_left, bottom_to_top, top_to_bottom };

class slider : public selectable, public drag_target {
  BQ_COMPONENT(slider)
 public:
  // Stretched from the start of the track to the value.
  ref<rect_transform> fill_rect;
  // Centred on the value; the track is the handle's parent rectangle.
  ref<rect_transform> handle_rect;
  slider_direction direction = slider_direction::left_to_right;
  // With the new value, each time it changes.
  ui_event<float> on_value_changed;

  float min_value() const { return min_; }
  float max_value() const { return max_; }
  bool whole_numbers() const { return whole_; }
  float value() const { return value_; }
  // Each clamps the value again and tells the listeners if that changed it.
  void set_min_value(float v);
  void set_max_value(float v);
  void set_whole_numbers(bool on);
  void set_value(float v);
  void set_value_without_notify(float v);
  // The value as a fraction of the range (0 when the range is empty).
  float normalized_value() const;
  void set_normalized_value(float t);

  bool can_drag() const override { return is_interactable(); }
  bool drags_at_once() const override { return true; }
  void press_for_drag(const pointer_event& e) override;
  void begin_drag(const pointer_event& e) override {}
  void drag(const pointer_event& e) override { follow(e.position); }
  void end_drag(const pointer_event& e) override {}

  void start() { lay_out(); }

 private:
  float clamped(float v) const;
  void change(float v, bool notify);
  rect_transform* track() const;
  bool reversed() const;
  int axis() const;
  void follow(vec2 screen);
  void lay_out();

  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
  float grab_offset_ = 0;  // from the handle's centre to the finger, along the track
};

}  // namespace bq

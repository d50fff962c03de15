// The UI event system of one scene. Once a frame it fits the canvases to the
// screen and routes the frame's input: each finger (or the mouse, when no finger
// is down) is tracked on its own. A press goes to the topmost raycast-target
// graphic under it and from there to the nearest control above: a press and a
// release on the same button click it, a press on an input field focuses it and
// a press anywhere else ends the edit. Once a pointer moves drag_threshold pixels
// the nearest scroll view or slider above takes the drag (the press then clicks
// nothing) and the components on its object get the begin_drag, drag (each
// frame it moves) and end_drag hooks. Typed text goes to the focused field.
#pragma once

#include <vector>

#include "platform/input/input_state.h"
#include "platform/scene/hooks.h"
#include "platform/scene/ref.h"
#include "platform/ui/draw_order.h"
#include "platform/ui/ui_event_system.h"

namespace bq {

class graphic;
class input_field;
class scene;
class selectable;
struct screen_info;

class ui_system : public ui_event_system {
 public:
  explicit ui_system(bq::scene& s);

  // Pixels a pointer moves from where it went down before a drag begins.
  float drag_threshold = 10;

  void process_events(const screen_info& screen, const input_state& in) override;
  bool is_point_over_ui(vec2 screen) const override;
  bool is_finger_over_ui(int finger_id) const override;
  bool is_pointer_over_ui() const override;
  const pointer_event* current_event() const override { return current_; }

  // The topmost graphic that takes the ray cast at a screen point: active and
  // enabled, a raycast target, inside its rectangle and masks, under no canvas
  // group that lets rays through; canvases of higher sort order first.
  graphic* raycast(vec2 screen) const;
  // Every such graphic, topmost first.
  std::vector<graphic*> raycast_all(vec2 screen) const;
  const bq::draw_order& draw_order() const { return order_; }
  void fit_canvases(const screen_info& screen);
  // The focused field that is active and interactable, if any.
  input_field* focused_field() const;

 private:
  struct tracked_pointer {
    pointer_event event;
    ref<selectable> pressed;  // clicks on release over the same control
    ref<component> dragged;   // a drag_target
    bool dragging = false;
  };
  struct sample {
    int id;
    vec2 position;
    touch_phase phase;
  };

  std::vector<sample> samples(const input_state& in) const;
  tracked_pointer* find(int id);
  void press(int id, vec2 position);
  void move(tracked_pointer& p, vec2 position);
  void release(int id, bool canceled);
  void route_typing(const input_state& in);
  void notify(hook h, component& target, const pointer_event& e);

  bq::scene* scene_;
  bq::draw_order order_;
  std::vector<tracked_pointer> pointers_;
  const pointer_event* current_ = nullptr;
};

}  // namespace bq

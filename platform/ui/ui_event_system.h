// What components ask of the UI: whether a screen point, the pointer or a finger
// is over a UI element, and which pointer the drag hooks being called are
// about. The UI toolkit provides the real one; the engine asks it to route
// presses, drags and typing once per frame.
#pragma once

#include "platform/core/vec.h"
#include "platform/ui/pointer_event.h"

namespace bq {

struct input_state;
struct screen_info;

class ui_event_system {
 public:
  virtual ~ui_event_system() = default;
  // Routes this frame's presses, drags and typing on a screen of that size.
  virtual void process_events(const screen_info& screen, const input_state& in) = 0;
  virtual bool is_point_over_ui(vec2 screen) const = 0;
  // Over UI for the touch of that finger (or the mouse when no such touch exists).
  virtual bool is_finger_over_ui(int finger_id) const = 0;
  // Over UI for the mouse pointer, or the first finger on a touch screen.
  virtual bool is_pointer_over_ui() const = 0;
  // The pointer the UI hooks now being called are about; null outside them.
  virtual const pointer_event* current_event() const = 0;
};

}  // namespace bq

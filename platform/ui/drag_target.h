// What a drag moves: scroll views and sliders. The event system looks for the
// nearest one above the graphic a press lands on and hands it the drag once the
// pointer has moved far enough, or at once when it asks for that.
#pragma once

#include "platform/ui/pointer_event.h"

namespace bq {

class drag_target {
 public:
  // Whether it takes drags now (active, enabled, interactable).
  virtual bool can_drag() const = 0;
  // Skip the movement threshold: the drag begins with the press.
  virtual bool drags_at_once() const { return false; }
  // A press landed where a drag would come here.
  virtual void press_for_drag(const pointer_event& e) {}
  virtual void begin_drag(const pointer_event& e) = 0;
  // Called each frame the pointer moves while dragging.
  virtual void drag(const pointer_event& e) = 0;
  virtual void end_drag(const pointer_event& e) = 0;

 protected:
  ~drag_target() = default;
};

}  // namespace bq

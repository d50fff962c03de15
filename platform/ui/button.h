// A control that is clicked by a press and a release on it. A click runs the
// calls the scene file bound to it, then the listeners code added.
#pragma once

#include <vector>

#include "platform/ui/bound_call.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace bq {

class button : public selectable {
  BQ_COMPONENT(button)
 public:
  ui_event<> on_click;
  std::vector<bound_call> bindings;  // the scene file's "on_click"

  // What a click does; nothing when the button is not interactable.
  void click();
};

}  // namespace bq

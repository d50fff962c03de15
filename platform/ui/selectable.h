// The base of the controls a press can land on: buttons, input fields and
// sliders. A control that is not interactable, or sits under a canvas group that
// is not, still takes the presses that land on it but does nothing with them.
#pragma once

#include "platform/scene/component.h"

namespace bq {

class selectable : public component {
 public:
  bool interactable = true;
  bool is_interactable() const;
};

}  // namespace bq

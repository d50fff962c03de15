// Clips what is below it to its rectangle: renderers cut the drawing there, and
// points outside it never hit the graphics below (a scroll view's viewport).
#pragma once

#include "platform/scene/component.h"

namespace bq {

class rect_mask : public component {
  BQ_COMPONENT(rect_mask)
};

}  // namespace bq

// One coordinate of a vector by index (0 x, 1 y), for layout code that works the
// same along either axis.
#pragma once

#include "platform/core/vec.h"

namespace bq {

constexpr float coord(vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
constexpr float& coord_ref(vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace bq

// How an animation moves between two values: evenly, or easing out of the
// first and into the second so it starts and lands without a jolt.
#pragma once

#include "platform/core/mathf.h"

namespace bq {

enum class easing { linear, smooth };

// The eased fraction of the way for a fraction t, clamped to [0, 1].
constexpr float ease(easing e, float t) {
  t = clamp01(t);
  return e == easing::smooth ? t * t * (3 - 2 * t) : t;
}

}  // namespace bq

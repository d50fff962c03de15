// An axis-aligned rectangle, as UI layout and hit testing use it: a min corner
// and a size, y up.
#pragma once

#include "platform/core/vec.h"

namespace bq {

struct rect {
  float x = 0, y = 0, width = 0, height = 0;

  static constexpr rect from_min_max(vec2 lo, vec2 hi) {
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  constexpr vec2 min() const { return {x, y}; }
  constexpr vec2 max() const { return {x + width, y + height}; }
  constexpr vec2 size() const { return {width, height}; }
  constexpr vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges count as inside.
  constexpr bool contains(vec2 p) const {
    return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
  }
  constexpr bool operator==(const rect&) const = default;
};

}  // namespace bq

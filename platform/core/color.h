// Colours: floats as content and components write them (channels may exceed 1
// and saturate when drawn), and 8-bit colours as images store them.
#pragma once

#include <cstdint>

#include "platform/core/mathf.h"

namespace bq {

struct color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  constexpr bool operator==(const color32&) const = default;
};

struct color {
  float r = 0, g = 0, b = 0, a = 1;

  static constexpr color white() { return {1, 1, 1, 1}; }
  static constexpr color black() { return {0, 0, 0, 1}; }
  static constexpr color clear() { return {0, 0, 0, 0}; }
  // Each channel clamped to [0, 1] and rounded to 8 bits.
  constexpr color32 to32() const {
    auto q = [](float v) { return static_cast<uint8_t>(clamp01(v) * 255.0f + 0.5f); };
    return {q(r), q(g), q(b), q(a)};
  }
  static constexpr color from32(color32 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
  }
  constexpr color operator*(color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const color&) const = default;
};

constexpr color lerp(color a, color b, float t) {
  t = clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace bq

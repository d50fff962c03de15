// Scalar helpers with the semantics content numbers were written against:
// interpolation clamps its parameter, rounding goes half to even, integer
// division truncates toward zero.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/vec.h"

namespace bq {

inline constexpr float pi = 3.14159265358979f;
inline constexpr float deg2rad = pi / 180.0f;
inline constexpr float rad2deg = 180.0f / pi;

constexpr float clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }
constexpr float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Interpolation with t clamped to [0, 1].
constexpr float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
constexpr vec2 lerp(vec2 a, vec2 b, float t) { return a + (b - a) * clamp01(t); }
constexpr vec3 lerp(vec3 a, vec3 b, float t) { return a + (b - a) * clamp01(t); }

// t wrapped into [0, length).
inline float repeat(float t, float length) {
  return clampf(t - std::floor(t / length) * length, 0.0f, length);
}

// t bounced back and forth between 0 and length.
inline float ping_pong(float t, float length) {
  t = repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

// Nearest integer; exact halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline int32_t round_half_even(float v) {
  double d = v;
  double r = std::floor(d + 0.5);
  if (r - d == 0.5 && std::fmod(r, 2.0) != 0.0) r -= 1.0;
  return static_cast<int32_t>(r);
}

// Integer division as integer-typed content arithmetic expects: truncates toward
// zero; a zero divisor yields zero instead of trapping.
constexpr int32_t int_div(int32_t a, int32_t b) { return b == 0 ? 0 : a / b; }

inline float move_towards(float current, float target, float max_delta) {
  if (std::fabs(target - current) <= max_delta) return target;
  return current + (target > current ? max_delta : -max_delta);
}

inline bool approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

}  // namespace bq

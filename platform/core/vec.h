// Small fixed-size vectors used everywhere in the engine: positions, directions,
// screen points. Plain aggregates so content and components can set them directly.
#pragma once

#include <cmath>

namespace bq {

struct vec2 {
  float x = 0, y = 0;

  constexpr vec2 operator+(vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr vec2 operator-(vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr vec2 operator-() const { return {-x, -y}; }
  constexpr vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr vec2& operator+=(vec2 o) { return *this = *this + o; }
  constexpr vec2& operator-=(vec2 o) { return *this = *this - o; }
  // Exact comparison with no tolerance: results that differ by rounding alone are unequal, and a
  // NaN component makes a vector unequal even to itself.
  constexpr bool operator==(const vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  // Skips the square root, so compare it with a squared limit: "within 5" is sqr_length() <= 25.
  constexpr float sqr_length() const { return x * x + y * y; }
  // A vector too short to have a direction normalizes to zero.
  vec2 normalized() const {
    float l = length();
    // For example, (3, 4) has length 5 and gives (0.6, 0.8). The cutoff keeps the division away
    // from zero; a NaN length fails the comparison too and also gives zero.
    return l > 1e-5f ? *this / l : vec2{};
  }
};

struct vec3 {
  float x = 0, y = 0, z = 0;

  constexpr vec3 operator+(vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr vec3 operator-(vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr vec3 operator-() const { return {-x, -y, -z}; }
  constexpr vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr vec3& operator+=(vec3 o) { return *this = *this + o; }
  constexpr vec3& operator-=(vec3 o) { return *this = *this - o; }
  constexpr vec3& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const vec3&) const = default;
  // There is no range check: 0 is x, 1 is y, and every other index, negative ones included, reads
  // z.
  constexpr float operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
  float& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqr_length() const { return x * x + y * y + z * z; }
  vec3 normalized() const {
    float l = length();
    // A length of 0.00001 or less gives the zero vector, so callers cannot count on a unit-length
    // result.
    return l > 1e-5f ? *this / l : vec3{};
  }
};

struct vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const vec4&) const = default;
};

constexpr vec2 operator*(float s, vec2 v) { return v * s; }
constexpr vec3 operator*(float s, vec3 v) { return v * s; }

constexpr float dot(vec2 a, vec2 b) { return a.x * b.x + a.y * b.y; }
constexpr float dot(vec3 a, vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Argument order matters: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and swapping the two gives (0,
// 0, -1).
constexpr vec3 cross(vec3 a, vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr vec3 scale(vec3 a, vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float distance(vec2 a, vec2 b) { return (a - b).length(); }
inline float distance(vec3 a, vec3 b) { return (a - b).length(); }
// Works per component, so the result may equal neither argument: (1, 5, 0) and (2, 3, 0) give (1,
// 3, 0). Where one component is NaN, fmin takes the other.
inline vec3 min(vec3 a, vec3 b) {
  return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
}
inline vec3 max(vec3 a, vec3 b) {
  return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
}

}  // namespace bq

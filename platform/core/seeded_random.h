// A seeded random source whose numbers are the same on every platform (the
// standard distributions are not), for scenes made in code.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>

#include "platform/core/vec.h"

namespace bq {

class seeded_random {
 public:
  explicit seeded_random(uint32_t seed) : g_(seed) {}
  // Uniform in [lo, hi), from the top 24 bits of the generator.
  float uniform(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(g_() >> 8) / 16777216.0f;
  }
  vec3 in_box(float lo, float hi) { return {uniform(lo, hi), uniform(lo, hi), uniform(lo, hi)}; }
  // A unit vector, uniform over the sphere.
  vec3 direction() {
    for (;;) {
      vec3 v = in_box(-1, 1);
      float l = v.sqr_length();
      if (l > 0.01f && l <= 1) return v / std::sqrt(l);
    }
  }
  uint32_t below(uint32_t n) { return g_() % n; }

 private:
  std::mt19937 g_;
};

}  // namespace bq

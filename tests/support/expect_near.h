// Component-wise closeness checks for vectors.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/vec.h"

namespace bq::test {

// Each component is compared separately, so the points may lie up to eps times the square root of
// three apart.
inline void expect_near(vec3 a, vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
inline void expect_near(vec2 a, vec2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

}  // namespace bq::test

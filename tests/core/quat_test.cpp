#include "platform/core/quat.h"

#include <gtest/gtest.h>

#include "platform/core/mathf.h"
#include "tests/support/expect_near.h"

namespace bq {
namespace {

using test::expect_near;

struct euler_case {
  vec3 in;
  vec3 back;  // what reading the angles gives: each in [0, 360)
};

TEST(Quat, EulerRoundTrips) {
  const euler_case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},           {{30, 0, 0}, {30, 0, 0}},     {{0, 45, 0}, {0, 45, 0}},
      {{0, 0, 60}, {0, 0, 60}},         {{10, 20, 30}, {10, 20, 30}}, {{-20, 0, 0}, {340, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}},       {{0, 370, 0}, {0, 10, 0}},    {{80, 200, 5}, {80, 200, 5}},
      {{45, 135, -30}, {45, 135, 330}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    expect_near(quat::euler(c.in).euler_angles(), c.back);
  }
}

TEST(Quat, KnownRotationsOfVectors) {
  // Left-handed, y up: a positive yaw turns forward (+z) toward +x.
  expect_near(quat::euler(0, 90, 0) * vec3{0, 0, 1}, {1, 0, 0});
  // A positive pitch tips forward down toward -y.
  expect_near(quat::euler(90, 0, 0) * vec3{0, 0, 1}, {0, -1, 0});
  // A positive roll turns right (+x) toward +y.
  expect_near(quat::euler(0, 0, 90) * vec3{1, 0, 0}, {0, 1, 0});
  // Roll first, then pitch, then yaw.
  quat q = quat::euler(90, 90, 0);
  expect_near(q * vec3{0, 0, 1}, {0, -1, 0});
  expect_near(q * vec3{1, 0, 0}, {0, 0, -1});
}

TEST(Quat, EulerComponentsMatchKnownValues) {
  quat q = quat::euler(30, 60, 0);
  EXPECT_NEAR(q.x, 0.2241439f, 1e-5f);
  EXPECT_NEAR(q.y, 0.4829629f, 1e-5f);
  EXPECT_NEAR(q.z, -0.1294095f, 1e-5f);
  EXPECT_NEAR(q.w, 0.8365163f, 1e-5f);
}

TEST(Quat, StraightUpKeepsYaw) {
  expect_near(quat::euler(90, 30, 0).euler_angles(), {90, 30, 0});
  expect_near(quat::euler(-90, 30, 0).euler_angles(), {270, 30, 0});
}

TEST(Quat, LookRotation) {
  expect_near(quat::look_rotation({1, 0, 0}) * vec3{0, 0, 1}, {1, 0, 0});
  expect_near(quat::look_rotation({1, 0, 0}).euler_angles(), {0, 90, 0});
  expect_near(quat::look_rotation({0, 0, -1}).euler_angles(), {0, 180, 0});
  quat down = quat::look_rotation({0, -1, 0});
  expect_near(down * vec3{0, 0, 1}, {0, -1, 0});
  EXPECT_EQ(quat::look_rotation({0, 0, 0}), quat::identity());
}

TEST(Quat, NlerpAndRotateTowards) {
  quat a = quat::identity(), b = quat::euler(0, 90, 0);
  expect_near(nlerp(a, b, 0.5f).euler_angles(), {0, 45, 0});
  expect_near(nlerp(a, b, 2.0f).euler_angles(), {0, 90, 0});  // t is clamped
  expect_near(rotate_towards(a, b, 30).euler_angles(), {0, 30, 0});
  expect_near(rotate_towards(a, b, 500).euler_angles(), {0, 90, 0});
  EXPECT_NEAR(angle(a, b), 90, 1e-3f);
  // The shorter arc is taken even when the quaternions have opposite signs.
  quat nb{-b.x, -b.y, -b.z, -b.w};
  expect_near(nlerp(a, nb, 0.5f).euler_angles(), {0, 45, 0});
}

TEST(Quat, InverseUndoes) {
  quat q = quat::euler(12, 34, 56);
  expect_near(q.inverse() * (q * vec3{1, 2, 3}), {1, 2, 3}, 1e-4f);
}

}  // namespace
}  // namespace bq

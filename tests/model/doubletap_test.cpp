// Double taps on parts: the first release selects, the second press inside the
// window flies the camera to the part's own view; presses during a flight and
// presses on other parts inside the window register nothing.
#include <gtest/gtest.h>

#include "navigation/SmoothOrbitViewchanger.h"
#include "tests/support/model_scene.h"

namespace bq::test {
namespace {

class DoubleTap : public ::testing::Test {
 protected:
  void SetUp() override { m.settle(); }
  SmoothOrbitViewchanger& view(const std::string& part) {
    return m.get<SmoothOrbitViewchanger>(part);
  }
  vec3 pivot() { return m.get("transform_skeletontarget").transform().position(); }
  model_scene m;
};

TEST_F(DoubleTap, OnAnUnselectedPartSelectsThenFlies) {
  m.in.double_tap(m.screen_of("Liver"), 0.2);
  m.play();
  EXPECT_EQ(m.game().objectname, "Liver");
  EXPECT_TRUE(view("Liver").moving);
  EXPECT_TRUE(m.game().smothzoom);
  EXPECT_FALSE(m.orbit().useable);

  run_seconds(m.e, 1.2);
  EXPECT_FALSE(view("Liver").moving);
  EXPECT_FALSE(m.game().smothzoom);
  EXPECT_TRUE(m.orbit().useable);
  // The pivot travelled to the part and the zoom to its close-up.
  vec3 target = m.get("Liver").transform().position();
  EXPECT_NEAR(pivot().x, target.x, 1e-3);
  EXPECT_NEAR(m.cam().orthographic_size, view("Liver").CamDistance, 1e-3);
  EXPECT_TRUE(m.game().selectedobj);  // the second release changed nothing

  // One-finger orbiting carries on from the new orientation.
  float yaw = m.orbit().rotationYAxis;
  m.in.drag(m.empty_spot(), m.empty_spot() + vec2{150, 0}, 0.2);
  m.play();
  EXPECT_GT(m.orbit().rotationYAxis, yaw);
}

TEST_F(DoubleTap, OnTheSelectedPartDeselectsAndDoesNotFly) {
  m.tap_part("Heart");
  ASSERT_EQ(m.game().objectname, "Heart");
  m.in.double_tap(m.screen_of("Heart"), 0.2);
  m.play();
  EXPECT_FALSE(m.game().selectedobj);
  EXPECT_FALSE(view("Heart").moving);
  EXPECT_FALSE(m.game().smothzoom);
}

TEST_F(DoubleTap, ASecondPartInsideTheWindowIsIgnored) {
  m.in.tap(m.screen_of("Stomach"));
  m.in.wait(0.1);
  m.in.tap(m.screen_of("Liver"));
  m.play();
  EXPECT_EQ(m.game().objectname, "Stomach");
  EXPECT_FALSE(view("Liver").moving);
  EXPECT_FALSE(view("Stomach").moving);
  EXPECT_EQ(m.material_of("Liver"), "Liver");
}

TEST_F(DoubleTap, APressDuringAFlightRegistersNothing) {
  m.in.double_tap(m.screen_of("Liver"), 0.2);
  m.play();
  ASSERT_TRUE(m.game().smothzoom);
  run_seconds(m.e, 0.5);  // the window has closed, the flight goes on
  m.in.tap(m.screen_of("Heart"));
  m.play();
  EXPECT_FALSE(m.router().objclickcalltoknow);
  EXPECT_EQ(m.material_of("Heart"), "Heart");
  // Its release was a tap on empty space, which ends the selection.
  EXPECT_FALSE(m.game().selectedobj);
}

}  // namespace
}  // namespace bq::test

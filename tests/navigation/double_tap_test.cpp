// Double taps on parts, in the router's own small scene and in the shipped model
// scene with its stand-in body: the first release selects, the second press
// inside the window flies the camera to the part's own view; presses on other
// parts inside the window and presses during a flight register nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "navigation/SmoothOrbitViewchanger.h"
#include "platform/core/mathf.h"
#include "tests/navigation/router_scene.h"
#include "tests/support/model_scene.h"

namespace bq::test {
namespace {

struct double_tap_case {
  const char* scene;
  std::function<std::unique_ptr<scene_driver>()> settled;
  const char* flown;     // double-tapped while nothing is selected
  const char* selected;  // double-tapped while it is selected
  const char* first;     // tapped, then `second` inside the window
  const char* second;
  vec2 empty;  // a spot clear of the parts and the UI
};

void PrintTo(const double_tap_case& c, std::ostream* os) { *os << c.scene; }

// How far the yaw has turned past the view's, in (-180, 180].
float turn_past(float yaw, float view_yaw) { return repeat(yaw - view_yaw + 180, 360) - 180; }

const double_tap_case cases[] = {
    {"router_scene", [] { return std::make_unique<router_scene>(); }, "Heart", "Heart", "Heart",
     "Liver", router_scene::empty_at},
    {"model_scene",
     [] {
       auto m = std::make_unique<model_scene>();
       m->settle();
       return m;
     },
     "Liver", "Heart", "Stomach", "Liver", model_scene::empty_spot()},
};

class DoubleTap : public testing::TestWithParam<double_tap_case> {
 protected:
  SmoothOrbitViewchanger& view(const std::string& part) {
    return m->get<SmoothOrbitViewchanger>(part);
  }
  vec3 pivot() { return m->get("transform_skeletontarget").transform().position(); }

  const double_tap_case& c = GetParam();
  std::unique_ptr<scene_driver> m = c.settled();
};

TEST_P(DoubleTap, OnAnUnselectedPartSelectsThenFlies) {
  m->in.double_tap(m->screen_of(c.flown), 0.2);
  m->play();
  EXPECT_EQ(m->game().objectname, c.flown);
  EXPECT_TRUE(view(c.flown).moving);
  EXPECT_TRUE(m->game().smothzoom);
  EXPECT_FALSE(m->orbit().useable);

  run_seconds(m->e, 1.2);
  EXPECT_FALSE(view(c.flown).moving);
  EXPECT_FALSE(m->game().smothzoom);
  EXPECT_TRUE(m->orbit().useable);
  // The pivot travelled to the part, the rig turned to its view and the zoom
  // reached its close-up.
  vec3 target = m->get(c.flown).transform().position();
  EXPECT_NEAR(pivot().x, target.x, 1e-3);
  vec3 angles = view(c.flown).CamRotation;
  EXPECT_NEAR(angle(m->orbit().transform().rotation(), quat::euler(angles)), 0, 0.5f);
  EXPECT_NEAR(m->cam().orthographic_size, view(c.flown).CamDistance, 1e-3);
  EXPECT_NEAR(turn_past(m->orbit().rotationYAxis, angles.y), 0, 0.5f);
  EXPECT_TRUE(m->game().selectedobj);  // the second release changed nothing

  // One finger turns on from the view, without a jump back.
  m->in.drag(c.empty, c.empty + vec2{30, 0}, 0.1);
  m->play();
  EXPECT_GT(turn_past(m->orbit().rotationYAxis, angles.y), 0);
  EXPECT_LT(turn_past(m->orbit().rotationYAxis, angles.y), 20);
  EXPECT_NEAR(m->orbit().rotationXAxis, angles.x, 0.5f);
}

TEST_P(DoubleTap, OnTheSelectedPartDeselectsAndDoesNotFly) {
  m->tap_alone(m->screen_of(c.selected));
  ASSERT_EQ(m->game().objectname, c.selected);
  m->in.double_tap(m->screen_of(c.selected), 0.2);
  m->play();
  EXPECT_EQ(m->game().objectname, "");
  EXPECT_FALSE(m->game().selectedobj);
  EXPECT_FALSE(view(c.selected).moving);
  EXPECT_FALSE(m->game().smothzoom);
}

TEST_P(DoubleTap, ASecondPartInsideTheWindowIsIgnored) {
  const std::string own_look = m->material_of(c.second);
  m->in.tap(m->screen_of(c.first));
  m->in.wait(0.1);
  m->in.tap(m->screen_of(c.second));
  m->play();
  EXPECT_EQ(m->game().objectname, c.first);
  EXPECT_FALSE(view(c.second).moving);
  EXPECT_FALSE(view(c.first).moving);
  EXPECT_EQ(m->material_of(c.second), own_look);
}

INSTANTIATE_TEST_SUITE_P(Scenes, DoubleTap, testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST(DoubleTapFlight, APressDuringAFlightRegistersNothing) {
  model_scene m;
  m.settle();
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

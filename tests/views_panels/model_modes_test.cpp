// The animation mode and the help overlay on the shipped model scene, reached
// the way a user reaches them: through the views menu, the bar of the
// animation mode and the help button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "navigation/SmoothOrbitCam.h"
#include "navigation/SmoothOrbitViewchanger12.h"
#include "platform/core/mathf.h"
#include "tests/commands/commands_scene.h"

namespace bq::test {
namespace {

using ModelModes = GeneratedBody;

const std::string bar = "Canvas/animation_Panel";
const std::string skeleton = "Animated skeleton";

// Opens the views menu and presses one of its rows.
void choose_from_views_menu(commands_scene& m, const std::string& row) {
  m.tap_ui("Canvas/Toolbar/Views");
  run_seconds(m.e, 0.5);
  m.tap_ui("Canvas/SideMenuInOut/" + row);
  run_seconds(m.e, 0.5);
}

// The left knee's flexion in degrees, as the motion plan measures it, through
// `seconds` of the motion: the least and the most.
std::pair<float, float> knee_range(commands_scene& m, double seconds) {
  auto& knee = m.get("Left knee (animated)").transform();
  float least = 1e9f, most = -1e9f;
  for (double t = 0; t < seconds; t += frame_time) {
    run_frames(m.e, 1);
    // The knee turns about its x axis only; past 90 degrees Euler angles fold
    // over, so the angle comes from the rotation itself.
    quat q = knee.local_rotation();
    float flexion = -2 * std::atan2(q.x, q.w) * 180 / pi;
    least = std::min(least, flexion);
    most = std::max(most, flexion);
  }
  return {least, most};
}

TEST_F(ModelModes, WalkAndRunPlayTheMotionPlanAndTheWayBackShowsTheModel) {
  choose_from_views_menu(m, "Walk and run");
  EXPECT_TRUE(m.get(bar).active_self());
  EXPECT_TRUE(m.get(skeleton).active_self());
  EXPECT_FALSE(m.get("Body").active_self());
  EXPECT_FALSE(m.get("Male").active_self());

  // The pose changes from frame to frame.
  auto& knee = m.get("Left knee (animated)").transform();
  vec3 before = knee.local_euler_angles();
  run_frames(m.e, 3);
  EXPECT_GT((knee.local_euler_angles() - before).length(), 0.1f);

  struct gait_case {
    const char* button;
    bool change;
    float least, most;  // the plan's knee flexion over a cycle
  };
  const gait_case gaits[] = {{"Walk", true, 4, 60}, {"Run", false, 18, 100}, {"Walk", true, 4, 60}};
  for (auto& g : gaits) {
    SCOPED_TRACE(g.button);
    m.tap_ui(bar + "/" + g.button);
    EXPECT_EQ(m.flag(skeleton, "change"), g.change);
    run_seconds(m.e, 0.3);  // past the turn from one gait into the other
    auto [least, most] = knee_range(m, 1.2);
    EXPECT_NEAR(least, g.least, 3);
    EXPECT_NEAR(most, g.most, 3);
  }

  m.tap_ui(bar + "/Back to 3D");
  EXPECT_FALSE(m.get(bar).active_self());
  EXPECT_FALSE(m.get(skeleton).active_self());
  EXPECT_TRUE(m.get("Body").active_self());
  EXPECT_TRUE(m.get("Body/Skeletal System").active_self());
  EXPECT_TRUE(m.get("Male").active_self());
  // The camera flies to the whole-model view.
  EXPECT_TRUE(m.get<SmoothOrbitViewchanger12>("G_isolet").moving);
}

TEST_F(ModelModes, TheWholeBodyRowReleasesThePartAndFliesToTheWholeModel) {
  m.tap_alone(m.screen_of("Stomach"));
  ASSERT_EQ(m.game().objectname, "Stomach");
  choose_from_views_menu(m, "Whole body view");
  EXPECT_EQ(m.game().objectname, "");
  EXPECT_FALSE(m.game().selectedobj);
  EXPECT_FALSE(m.flag("Canvas/SideMenuInOut", "back"));
  EXPECT_TRUE(m.get<SmoothOrbitViewchanger12>("G_isolet").moving);
}

TEST_F(ModelModes, ThePlayButtonTurnsOrbitingOnAndOff) {
  choose_from_views_menu(m, "Walk and run");
  auto& orbit = m.get<SmoothOrbitCam>("CameraSystem");
  for (bool expected : {true, false, true}) {
    m.tap_ui(bar + "/Play");
    EXPECT_EQ(orbit.enableAutomaticOrbiting, expected);
  }
}

TEST_F(ModelModes, HelpOpensAndClosesButNotOverAnotherPanel) {
  m.tap_ui("Canvas/Help button");
  EXPECT_TRUE(m.get("Canvas/Help panel").active_self());
  EXPECT_TRUE(m.game().panel_on_screen);
  EXPECT_FALSE(m.get("Canvas/Search button").active_self());
  // A touch on the overlay closes it.
  m.tap_ui("Canvas/Help panel/Title");
  EXPECT_FALSE(m.get("Canvas/Help panel").active_self());
  EXPECT_FALSE(m.game().panel_on_screen);
  EXPECT_TRUE(m.get("Canvas/Search button").active_self());

  // With the language panel holding the screen and the views menu open, the
  // help button closes the menu and leaves the overlay shut.
  m.tap_ui("Canvas/language_BG");
  run_seconds(m.e, 0.5);
  ASSERT_TRUE(m.game().panel_on_screen);
  m.tap_ui("Canvas/Toolbar/Views");
  run_seconds(m.e, 0.5);
  ASSERT_TRUE(m.flag("Canvas/SideMenuInOut", "back"));
  m.tap_ui("Canvas/Help button");
  EXPECT_FALSE(m.get("Canvas/Help panel").active_self());
  EXPECT_FALSE(m.flag("Canvas/SideMenuInOut", "back"));
}

}  // namespace
}  // namespace bq::test

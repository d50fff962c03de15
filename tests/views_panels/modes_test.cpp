/*
 * Checks the play button's orbit toggle and the animation mode's walk, run and return steps by
 * calling the components on "Canvas" directly. The first two tests work on the fixture's own
 * scene, while the return test builds a new scene for each row, since each row may break something
 * different. enter_mode() sets up the state that return3d() takes back, and the objects' active
 * flags afterwards show how far it got.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/button_tints.h"
#include "platform/ui/text_label.h"
#include "tests/views_panels/panel_scene.h"
#include "views/animationpanel.h"
#include "views/animationsnd3dobj.h"

namespace bq {
namespace {

// The helpers take the scene as an argument so that the return test, which has no fixture, can use
// them as well.
animationpanel& mode_of(test::panel_scene& m) { return m.get<animationpanel>("Canvas"); }
color label_tint(test::panel_scene& m, const char* name) {
  return m.get<text_label>(std::string("Canvas/animation_Panel/") + name).color;
}
// The content's way into the animation mode.
void enter_mode(test::panel_scene& m) {
  m.get("Canvas/animation_Panel").set_active(true);
  m.get("Walker").set_active(true);
  m.get("Skeleton").set_active(false);
}

class Modes : public testing::Test, public test::panel_scene {
 protected:
  // The `bq::` is needed: inside the class this member hides the free function of the same name.
  color label_tint(const char* name) { return bq::label_tint(*this, name); }
  animationpanel& mode() { return mode_of(*this); }
};

TEST_F(Modes, ThePlayButtonTurnsOrbitingOnAndOffInTurn) {
  auto& play = get<animationsnd3dobj>("Canvas");
  EXPECT_TRUE(play.clicked);
  const color off_tint{0.2f, 0.2f, 0.2f, 1};
  // Two rounds, so that the second "on" starts from the state an "off" left behind. `clicked` is
  // the inverse of orbiting and starts out true.
  for (bool orbiting : {true, false, true, false}) {
    SCOPED_TRACE(orbiting ? "on" : "off");
    open_menus();
    play.click_();
    expect_menus_closed();
    EXPECT_EQ(orbit().enableAutomaticOrbiting, orbiting);
    EXPECT_EQ(play.clicked, !orbiting);
    EXPECT_EQ(tint("Canvas/Play"), orbiting ? bright_tint : off_tint);
  }
}

TEST_F(Modes, WalkAndRunSwitchTheGaitAndLightTheirLabel) {
  // The mode starts in the run gait, with "Run" lit before any call; the animator's `change` is
  // true for walking and false for running.
  EXPECT_EQ(mode().c, on_tint);
  EXPECT_EQ(label_tint("Run"), on_tint);
  enter_mode(*this);
  mode().walk();
  EXPECT_TRUE(flag("Walker", "change"));
  EXPECT_EQ(label_tint("Walk"), on_tint);
  EXPECT_EQ(label_tint("Run"), color::white());
  mode().run();
  EXPECT_FALSE(flag("Walker", "change"));
  EXPECT_EQ(label_tint("Run"), on_tint);
  EXPECT_EQ(label_tint("Walk"), color::white());
}

TEST(ModeReturn, StopsAtTheFirstStepThatFindsNothing) {
  struct effects {
    // In the order of the steps. `walker` and `panel` read in reverse: return3d() switches these
    // off, so true means that their step was not reached.
    bool skeleton, walker, skeleton_main, labels, ligament, panel, flight;
  };
  struct return_case {
    const char* what;
    void (*break_it)(test::panel_scene&);
    effects after;  // which objects are active, whether the labels and the camera moved
  };
  // Each row's effects hold up to the missing object and stop there. Without the run label, for
  // example, "Skeleton main" is already shown, but the labels, the ligament, the panel and the
  // flight stay untouched. The last two rows expect the same values for different reasons: in one
  // the panel was off beforehand, in the other return3d() switched it off and then found no view
  // to fly to.
  const return_case cases[] = {
      {"everything there", [](test::panel_scene&) {}, {true, false, true, true, true, false, true}},
      {"no animated skeleton",
       [](test::panel_scene& m) { mode_of(m).anim = nullptr; },
       {true, true, false, false, false, true, false}},
      {"no run label",
       [](test::panel_scene& m) { mode_of(m).t = nullptr; },
       {true, false, true, false, false, true, false}},
      {"no ligament",
       [](test::panel_scene& m) { mode_of(m).ligament = nullptr; },
       {true, false, true, true, false, true, false}},
      {"outside the mode",
       [](test::panel_scene& m) { m.get("Canvas/animation_Panel").set_active(false); },
       {true, false, true, true, true, false, false}},
      {"no home view",
       [](test::panel_scene& m) { m.get("G_isolet").set_active(false); },
       {true, false, true, true, true, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::panel_scene m;
    enter_mode(m);
    // Moves the light from "Run" to "Walk", so that the label check below can tell whether
    // return3d() moved it back.
    mode_of(m).walk();
    // Comes after enter_mode(), which would otherwise switch the panel on again for the "outside
    // the mode" row.
    c.break_it(m);
    mode_of(m).return3d();
    EXPECT_EQ(m.get("Skeleton").active_self(), c.after.skeleton);
    EXPECT_EQ(m.get("Walker").active_self(), c.after.walker);
    EXPECT_EQ(m.get("Skeleton main").active_self(), c.after.skeleton_main);
    EXPECT_EQ(label_tint(m, "Run") == on_tint && label_tint(m, "Walk") == color::white(),
              c.after.labels);
    EXPECT_EQ(m.get("Ligament").active_self(), c.after.ligament);
    EXPECT_EQ(m.get("Canvas/animation_Panel").active_self(), c.after.panel);
    EXPECT_EQ(m.game().smothzoom, c.after.flight);
  }
}

}  // namespace
}  // namespace bq

/*
 * Checks how the router turns touches into selecting, deselecting and closing menus. A press on a
 * part only registers its name and opens the half-second window; the release then hands the part
 * to `game()`, unless the finger dragged or was canceled. A release that hands over no part and
 * did not begin over the UI counts as a tap on empty space, which closes the menus and, outside
 * the window, deselects. Tests that need two separate taps therefore wait 0.6 s between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/navigation/router_scene.h"

namespace bq {
namespace {

using test::frame_time;

class Router : public testing::Test, public test::router_scene {
 protected:
  void select_heart() {
    in.tap(heart_at);
    in.wait(0.6);  // past the double-tap window
    play();
    ASSERT_EQ(game().objectname, "Heart");
  }
  // The state in which the next press starts afresh. A flag left over would change that press:
  // with objclickcalltoknow still set, a later tap elsewhere could hand over the old part.
  bool flags_at_rest() {
    return router().objectcanselect && !router().objclickcalltoknow && !router().allhidetap &&
           !router().uiBlockingforallmenu;
  }
};

TEST_F(Router, ATapOnAPartSelectsIt) {
  in.tap(heart_at);
  play();
  EXPECT_EQ(game().objectname, "Heart");
  EXPECT_TRUE(game().selectedobj);
  EXPECT_EQ(material_of("Heart"), game().Select_material->name);
  EXPECT_TRUE(flag("INFOHI", "back"));
  EXPECT_TRUE(flags_at_rest());
}

TEST_F(Router, APressRegistersThePartAndOpensTheWindowForHalfASecond) {
  in.finger_down(0, heart_at);
  e.step(frame_time);
  EXPECT_TRUE(router().objclickcalltoknow);
  EXPECT_EQ(router().objectname, "Heart");
  EXPECT_TRUE(router().dobletapzom);
  EXPECT_EQ(game().objectname, "");  // nothing happens until the release
  // The window opened in the frame of the press, so this stops one frame before it closes.
  test::run_seconds(e, 0.5 - frame_time);
  EXPECT_TRUE(router().dobletapzom);
  e.step(frame_time);
  EXPECT_FALSE(router().dobletapzom);
  // The window closing does not withdraw the press: a finger held longer than half a second still
  // selects on release.
  in.finger_up(0);
  e.step(frame_time);
  EXPECT_EQ(game().objectname, "Heart");
}

TEST_F(Router, ASecondCallInsideTheWindowDoesNotLengthenIt) {
  router().startdoublezoom();
  test::run_seconds(e, 0.3);
  // If this call restarted the timer, the window would last until 0.8 s; the check at 0.5 s finds
  // it closed.
  router().startdoublezoom();
  test::run_seconds(e, 0.2);
  EXPECT_FALSE(router().dobletapzom);
}

TEST_F(Router, ADragFromAPartSelectsNothingAndTurnsTheModel) {
  float yaw = orbit().rotationYAxis;
  in.drag(heart_at, heart_at + vec2{120, 0}, 0.3);
  play();
  EXPECT_EQ(game().objectname, "");
  EXPECT_FALSE(game().selectedobj);
  // The drag must reach the orbit camera although it began on a part, and it must also clear the
  // registered press.
  EXPECT_GT(orbit().rotationYAxis, yaw + 10);
  EXPECT_TRUE(flags_at_rest());
}

TEST_F(Router, ATapOnTheSelectedPartDeselectsIt) {
  select_heart();
  in.tap(heart_at);
  play();
  EXPECT_EQ(game().objectname, "");
  EXPECT_FALSE(game().selectedobj);
  EXPECT_EQ(material_of("Heart"), "Skin");
}

TEST_F(Router, ATapOnEmptySpaceClosesTheMenusAndTheInfoPanelAndDeselects) {
  select_heart();
  side_menu->conviewd = true;
  layer_menu->conviewd = true;
  info->conview = true;
  // Drops what selecting the heart logged, so that the line looked for below can come only from
  // the tap on empty space.
  test::take_log();
  in.tap(empty_at);
  play();
  EXPECT_FALSE(side_menu->conviewd);
  EXPECT_FALSE(layer_menu->conviewd);
  EXPECT_FALSE(info->conview);
  EXPECT_EQ(game().objectname, "");
  EXPECT_FALSE(game().selectedobj);
  EXPECT_FALSE(flag("INFOHI", "back"));
  EXPECT_FALSE(flag("parent", "back"));
  auto log = test::take_log();
  EXPECT_NE(std::find(log.begin(), log.end(), "in if"), log.end());
}

TEST_F(Router, ATapOnEmptySpaceWithNothingSelectedOnlyClosesTheMenus) {
  side_menu->conviewd = true;
  in.tap(empty_at);
  play();
  EXPECT_FALSE(side_menu->conviewd);
  EXPECT_EQ(game().objectname, "");
  EXPECT_FALSE(game().selectedobj);
}

TEST_F(Router, AnInactiveLayerMenuIsLeftAlone) {
  layer_menu->conviewd = true;
  // With the menu's object inactive, the same tap that closes an active menu must leave conviewd
  // as it was.
  layer_menu->object().set_active(false);
  in.tap(empty_at);
  play();
  EXPECT_TRUE(layer_menu->conviewd);
}

TEST_F(Router, ATapThatBeganOverTheUiIsNoTapOnEmptySpace) {
  select_heart();
  side_menu->conviewd = true;
  // The icon covers this spot. On bare space the same tap would deselect the heart and close the
  // side menu.
  in.tap(icon_at);
  play();
  EXPECT_EQ(game().objectname, "Heart");
  EXPECT_TRUE(side_menu->conviewd);
  EXPECT_TRUE(flags_at_rest());
}

TEST_F(Router, APressDuringAnAnimatedViewChangeRegistersNothing) {
  select_heart();
  // Started directly instead of by a tap, so smothzoom is up and no window is open when the liver
  // is pressed. Because the window stays closed, the release can deselect.
  e.scene().find("G_isolet")->get_component<SmoothOrbitViewchanger12>()->onclick();
  ASSERT_TRUE(game().smothzoom);
  in.tap(liver_at);
  play();
  // Its release counts as a tap on empty space, which deselects the part.
  EXPECT_FALSE(router().dobletapzom);
  EXPECT_EQ(game().objectname, "");
  EXPECT_NE(material_of("Liver"), game().Select_material->name);
}

TEST_F(Router, EmptySpaceInsideTheWindowClosesMenusButKeepsTheSelection) {
  in.tap(heart_at);
  play();
  side_menu->conviewd = true;
  ASSERT_TRUE(router().dobletapzom);
  // There is no wait after the first tap, so the window is still open. The tap closes the menu in
  // any case; only the deselecting depends on the window.
  in.tap(empty_at);
  play();
  EXPECT_FALSE(side_menu->conviewd);
  EXPECT_EQ(game().objectname, "Heart");
}

TEST_F(Router, AnActiveCutViewTakesTapsAwayFromTheModelParts) {
  select_heart();
  // The cut names an object that must be in the scene, so one is created for it.
  e.scene().create("Stomach_");
  router().cut = "Stomach_";
  in.tap(liver_at);
  // Once the window is over, an open window can no longer be the reason the selection survives the
  // next tap; it survives because of the cut.
  in.wait(0.6);
  in.tap(empty_at);
  play();
  EXPECT_EQ(game().objectname, "Heart");
  EXPECT_TRUE(game().selectedobj);
}

TEST_F(Router, ACanceledDragLeavesNoFlagsSoTheNextTapOnEmptySpaceCounts) {
  select_heart();
  in.finger_down(0, empty_at);
  e.step(frame_time);
  // The move makes the touch a drag before the cancel comes, so the flags a drag sets must be
  // cleared without a release.
  in.finger_move(0, empty_at + vec2{80, 0});
  e.step(frame_time);
  in.finger_cancel(0);
  e.step(frame_time);
  EXPECT_TRUE(flags_at_rest());
  EXPECT_EQ(game().objectname, "Heart");  // a cancel is no tap

  in.tap(empty_at);
  play();
  EXPECT_EQ(game().objectname, "");
}

TEST_F(Router, ACanceledPressOnAPartHandsNothingOff) {
  select_heart();
  in.finger_down(0, liver_at);
  e.step(frame_time);
  ASSERT_TRUE(router().objclickcalltoknow);
  in.finger_cancel(0);
  e.step(frame_time);
  EXPECT_EQ(game().objectname, "Heart");
  EXPECT_TRUE(flags_at_rest());

  // The next tap on empty space is one, not a late hand-off to the liver.
  in.wait(0.6);
  // The wait matters: the canceled press had opened the window, and inside it this tap would keep
  // the heart selected.
  in.tap(empty_at);
  play();
  EXPECT_EQ(game().objectname, "");
  EXPECT_NE(material_of("Liver"), game().Select_material->name);
}

struct pan_speed_case {
  float size;
  float speed;
};

// Rows sit on both sides of each step. 9 still belongs to the faster 0.1, 6 already falls to 0.05,
// and 3 still has 0.05, so the bounds are not all closed on the same side.
TEST(RouterPanSpeed, FollowsTheZoomWhileTwoFingersAreDown) {
  const pan_speed_case cases[] = {{12, 0.1f}, {9, 0.1f},  {8.99f, 0.08f}, {6.01f, 0.08f},
                                  {6, 0.05f}, {3, 0.05f}, {2.99f, 0.02f}, {0.7f, 0.02f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    test::rig_scene r;
    r.e.step(frame_time);
    r.cam().orthographic_size = c.size;
    r.in.finger_down(0, {100, 100});
    r.e.step(frame_time);
    EXPECT_FLOAT_EQ(r.orbit().panSpeed, 1);  // one finger leaves it alone
    r.in.finger_down(1, {300, 100});
    r.e.step(frame_time);
    EXPECT_FLOAT_EQ(r.orbit().panSpeed, c.speed);
    r.in.finger_up(0);
    r.in.finger_up(1);
    r.play();
    EXPECT_FLOAT_EQ(r.orbit().panSpeed, c.speed);  // kept after the fingers lift
  }
}

}  // namespace
}  // namespace bq

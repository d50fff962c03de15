/*
 * Checks the small panel switches on "Canvas" and the component that takes "Canvas/Closing" away.
 * Most tests set animator flags or menu state by hand, call one method and read back the flags,
 * the details panel's alpha or the active state. The closing move is the exception, as it needs
 * frames to be stepped.
 */
#include <gtest/gtest.h>

#include "platform/ui/canvas_group.h"
#include "tests/views_panels/panel_scene.h"
#include "views/Animation_scr.h"
#include "views/infocloseanimation.h"

namespace bq {
namespace {

class Switches : public testing::Test, public test::panel_scene {
 protected:
  Animation_scr& switches() { return get<Animation_scr>("Canvas"); }
  float details_alpha() { return get<canvas_group>("Canvas/Details").alpha; }
};

TEST_F(Switches, CheckFlipsBothButtonsFromTheSlideMenusOneFlag) {
  for (bool slid : {false, true}) {
    SCOPED_TRACE(slid ? "slid back" : "out");
    for (const char* flip : {"Slide flip", "Level flip"})
      get<animator>(flip).set_bool("back", false);
    get<animator>("Slide").set_bool("back", slid);
    switches().cheak();
    // Both buttons get the inverse of the slide menu's flag: slide false gives true on both, slide
    // true gives false.
    EXPECT_EQ(flag("Slide flip", "back"), !slid);
    EXPECT_EQ(flag("Level flip", "back"), !slid);
  }
}

TEST_F(Switches, TheDetailsPanelFadesOutAndIn) {
  switches().infopanhide();
  EXPECT_EQ(details_alpha(), 0);
  switches().infopanshow();
  EXPECT_EQ(details_alpha(), 1);
}

TEST_F(Switches, AViewChoiceClosesTheSideMenuAndHidesTheDetails) {
  open_menus();
  switches().viewclickflip();
  EXPECT_FALSE(flag("SideMenuInOut", "back"));
  EXPECT_EQ(details_alpha(), 0);
}

TEST_F(Switches, AReleasedTapClosesAnOpenViewMenu) {
  auto& views = get<viewpanhide>("SideMenuInOut");
  for (bool open : {false, true}) {
    SCOPED_TRACE(open ? "open" : "closed");
    open_menus();
    // Overrides what open_menus() set. In the closed round the animator's flag is still true while
    // the menu's own mark is false, and the flag has to drop all the same.
    views.conviewd = open;
    switches().knowobjlevlhide();
    EXPECT_FALSE(flag("SideMenuInOut", "back"));
    // hidek() with the menu open closes it; a closed one is left as it was.
    EXPECT_FALSE(views.conviewd);
  }
}

TEST_F(Switches, AClosingPanelGoesWhenItsClosingMoveEnds) {
  auto& closing = get("Canvas/Closing");
  get<animator>("Canvas/Closing").set_bool("SlideOut", true);
  // The 0.25 s move ends on the fifteenth step, so these counts depend on frame_time: after
  // fourteen the panel must still be there.
  for (int i = 0; i < 14; ++i) e.step(test::frame_time);
  EXPECT_TRUE(closing.active_self());
  e.step(test::frame_time);
  EXPECT_FALSE(closing.active_self());
}

TEST_F(Switches, DoneTakesItsOwnObjectAway) {
  get<infocloseanimation>("Canvas/Closing").done();
  EXPECT_FALSE(get("Canvas/Closing").active_self());
  EXPECT_TRUE(get("Canvas").active_self());
}

}  // namespace
}  // namespace bq

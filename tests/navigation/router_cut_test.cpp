/*
 * Taps on a scene with cut views and checks who receives the tap: the showing region, such as
 * Colon, or the model behind kmain. The region's choice is in objeselected and the model's in
 * objectname, and the two must not disturb each other. Hand-offs leave no field to check, so they
 * are counted in the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/explorers/explorer_scene.h"
#include "views/cavitiman.h"
#include "views/scriptVertibraMain.h"

namespace bq {
namespace {

using test::frame_time;

// The router's side of the cut views: hand-offs to region parts, releases on
// empty space and the restore of the region that is showing.
class RouterCut : public testing::Test, public test::explorer_scene {
 protected:
  cavitiman& colon() { return get<cavitiman>("Colon"); }
  // Compares whole lines, so the leading space and the spelling must match the logged text
  // exactly.
  static long handoffs(const std::vector<std::string>& lines) {
    return std::count(lines.begin(), lines.end(), " seelect obj backclick");
  }
};

// An emptied region selection reads "xyz", which tells a release apart from the initial empty
// string.
TEST_F(RouterCut, AnEmptyTapReleasesTheRegionPartNotTheModelPart) {
  tap("Body/Heart");
  ASSERT_EQ(game().objectname, "Heart");
  show_colon();
  tap("Colon/Serosa");
  tap_empty();
  EXPECT_EQ(colon().objeselected, "xyz");
  EXPECT_EQ(game().objectname, "Heart");
  EXPECT_TRUE(game().selectedobj);
}

TEST_F(RouterCut, WithNothingSelectedInTheRegionAnEmptyTapOnlyClosesTheMenus) {
  tap("Body/Heart");
  show_colon();
  auto& menu = get<viewpanhide>("SideMenuInOut");
  menu.conviewd = true;
  tap_empty();
  EXPECT_FALSE(menu.conviewd);
  EXPECT_EQ(game().objectname, "Heart");
  EXPECT_EQ(colon().objeselected, "");
  EXPECT_EQ(handoffs(test::take_log()), 0);
}

// The router drops its registration on release although no hand-off took place, so a later tap
// cannot deliver it.
TEST_F(RouterCut, ARegisteredPressIsNotHandedOffWhileTheRegionHoldsNoPress) {
  show_colon();
  // As if a region part had registered without the region taking the press.
  router().objclickcalltoknow = true;
  router().objectname = "Mucosa";
  in.tap(empty_at);
  play();
  EXPECT_EQ(colon().objeselected, "");
  EXPECT_EQ(handoffs(test::take_log()), 0);
  EXPECT_FALSE(router().objclickcalltoknow);
}

// take_log empties the log, so the second count covers the drag alone.
TEST_F(RouterCut, EachHandOffIsLoggedOnceAndADragIsNot) {
  show_colon();
  tap("Colon/Mucosa");
  EXPECT_EQ(handoffs(test::take_log()), 1);
  vec2 from = screen_of("Colon/Serosa");
  in.drag(from, from + vec2{120, 0}, 0.3);
  play();
  EXPECT_EQ(handoffs(test::take_log()), 0);
  EXPECT_EQ(colon().objeselected, "Mucosa");
}

// Setting cut without showing the region is not enough to divert taps; the named region must also
// be active.
TEST_F(RouterCut, ACutNamingAHiddenRegionLeavesTapsToTheModel) {
  router().cut = "Colon";
  tap("Body/Heart");
  EXPECT_EQ(game().objectname, "Heart");
  tap_empty();
  EXPECT_EQ(game().objectname, "");
}

// refresh puts the part's own material back but keeps the region's selection, so the two differ
// afterwards.
TEST_F(RouterCut, RefreshRestoresTheRegionThatIsShowing) {
  show_colon();
  tap("Colon/Mucosa");
  router().refresh();
  EXPECT_EQ(material_of("Colon/Mucosa"), "Mucosa");
  EXPECT_EQ(colon().objeselected, "Mucosa");
}

TEST_F(RouterCut, RefreshDoesNothingWhileTheRegionIsHidden) {
  show_colon();
  tap("Colon/Mucosa");
  get("Colon").set_active(false);
  router().refresh();
  EXPECT_EQ(material_of("Colon/Mucosa"), "Select");
}

// Both regions are active and cut names the other one, yet the part that was hit decides.
TEST_F(RouterCut, AVertebraTapReachesTheVertebraWhateverTheCutSays) {
  router().cut = "Colon";
  show("Vertebrae");
  get("Colon").set_active(true);
  get("Colon").transform().set_position({0, -100, 0});  // out of the way
  tap("Vertebrae/Axis");
  EXPECT_EQ(get<scriptVertibraMain>("Vertebrae").objeselected, "Axis");
  EXPECT_EQ(handoffs(test::take_log()), 0);
}

}  // namespace
}  // namespace bq

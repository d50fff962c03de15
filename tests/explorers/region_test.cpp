/*
 * Exercises taps on the parts of the shown region Colon, from the press through the router to the
 * region's own selection. A press records the part in the router, opens the double-tap window and
 * sets the region's selectedobj; the lift hands the part over, and the cavitiman then selects or
 * releases it. After a release objeselected holds xyz instead of a part's name. A running view
 * change, a UI panel or a window that is still open can stop a press before it selects. The speech
 * tests follow the same two stages through the recorded calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "navigation/SmoothOrbitViewchanger12.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "tests/explorers/explorer_scene.h"
#include "views/cavitiman.h"
#include "views/cavityclick.h"

namespace bq {
namespace {

using test::frame_time;

class Region : public testing::Test, public test::explorer_scene {
 protected:
  void SetUp() override { show_colon(); }
  cavitiman& colon() { return get<cavitiman>("Colon"); }
  SmoothOrbitViewchanger& view_of(const std::string& path) {
    return get<SmoothOrbitViewchanger>(path);
  }
  // Matches whole lines, so the leading space and the spelling of the expected text matter.
  static long count(const std::vector<std::string>& lines, const std::string& line) {
    return std::count(lines.begin(), lines.end(), line);
  }
};

TEST_F(Region, ATapSelectsThePartAndFillsTheDetails) {
  get<text_label>("Canvas/panentnametxt").text = "Colon";
  tap("Colon/Mucosa");
  EXPECT_EQ(colon().objeselected, "Mucosa");
  EXPECT_TRUE(colon().selectedobj);
  EXPECT_EQ(material_of("Colon/Mucosa"), "Select");
  EXPECT_EQ(material_of("Colon/Serosa"), "Serosa");
  EXPECT_EQ(text("Canvas/Objectname"), "Mucosa");
  EXPECT_EQ(text("Canvas/Content"), "The inner lining.");
  // The title keeps the name the view gave the region.
  EXPECT_EQ(text("Canvas/panentnametxt"), "Colon");
  EXPECT_TRUE(flag("INFOHI", "back"));
  EXPECT_TRUE(flag("parent", "back"));
  // The line is logged once per hand-off to the region, so the count tells how many lifts reached
  // it.
  EXPECT_EQ(count(test::take_log(), " seelect obj backclick"), 1);
  // The model's own selection is left alone.
  EXPECT_EQ(game().objectname, "");
}

// Splits a tap into its two halves. The press frame fills the router, but objeselected and the
// material change on the lift frame.
TEST_F(Region, NothingHappensUntilTheFingerLifts) {
  in.finger_down(0, screen_of("Colon/Mucosa"));
  e.step(frame_time);
  EXPECT_TRUE(router().objclickcalltoknow);
  EXPECT_EQ(router().objectname, "Mucosa");
  EXPECT_TRUE(router().dobletapzom);
  // selectedobj is already true on the press, so on its own it does not mean that a part has been
  // selected.
  EXPECT_TRUE(colon().selectedobj);
  EXPECT_EQ(colon().objeselected, "");
  EXPECT_EQ(material_of("Colon/Mucosa"), "Mucosa");
  in.finger_up(0);
  e.step(frame_time);
  EXPECT_EQ(colon().objeselected, "Mucosa");
}

// Releasing by tapping the part goes through the hand-off as well, hence two log lines for two
// taps.
TEST_F(Region, ASecondTapOnTheSelectedPartReleasesIt) {
  tap("Colon/Mucosa");
  tap("Colon/Mucosa");
  EXPECT_EQ(colon().objeselected, "xyz");
  EXPECT_FALSE(colon().selectedobj);
  EXPECT_EQ(material_of("Colon/Mucosa"), "Mucosa");
  EXPECT_FALSE(flag("INFOHI", "back"));
  EXPECT_FALSE(flag("parent", "back"));
  EXPECT_EQ(count(test::take_log(), " seelect obj backclick"), 2);
}

TEST_F(Region, ATapOnAnotherPartMovesTheSelection) {
  tap("Colon/Mucosa");
  tap("Colon/Serosa");
  EXPECT_EQ(colon().objeselected, "Serosa");
  // The old part must get its own material back, or two parts would show Select at once.
  EXPECT_EQ(material_of("Colon/Mucosa"), "Mucosa");
  EXPECT_EQ(material_of("Colon/Serosa"), "Select");
  EXPECT_EQ(text("Canvas/Objectname"), "Serosa");
  EXPECT_EQ(text("Canvas/Content"), "The outer coat.");
}

TEST_F(Region, ATapOnEmptySpaceReleasesTheSelectedPart) {
  tap("Colon/Mucosa");
  // Opened by hand so that the test can see the tap on empty space close it.
  get<viewpanhide>("SideMenuInOut").conviewd = true;
  tap_empty();
  EXPECT_EQ(colon().objeselected, "xyz");
  EXPECT_FALSE(colon().selectedobj);
  EXPECT_EQ(material_of("Colon/Mucosa"), "Mucosa");
  EXPECT_FALSE(flag("INFOHI", "back"));
  EXPECT_FALSE(flag("parent", "back"));
  EXPECT_FALSE(get<viewpanhide>("SideMenuInOut").conviewd);
  // The release on empty space is not a hand-off.
  EXPECT_EQ(count(test::take_log(), " seelect obj backclick"), 1);
}

TEST_F(Region, ADragFromAPartSelectsNothing) {
  vec2 from = screen_of("Colon/Mucosa");
  // Moving 150 pixels turns the press into a drag, so the lift hands nothing over.
  in.drag(from, from + vec2{150, 0}, 0.3);
  play();
  test::run_seconds(e, 0.6);
  EXPECT_EQ(colon().objeselected, "");
  EXPECT_EQ(material_of("Colon/Mucosa"), "Mucosa");
  // The press still counts as pending, so an empty-space tap looks for the
  // part named by objeselected, finds none and changes nothing.
  EXPECT_TRUE(colon().selectedobj);
  tap_empty();
  EXPECT_TRUE(colon().selectedobj);
  EXPECT_EQ(material_of("Colon/Mucosa"), "Mucosa");
}

// The first press opens the window and its lift releases Mucosa. The second falls inside the
// window and finds no selected part, so it neither selects again nor starts a flight.
TEST_F(Region, ADoubleTapOnTheAlreadySelectedPartReleasesItWithoutFlying) {
  tap("Colon/Mucosa");
  in.double_tap(screen_of("Colon/Mucosa"), 0.2);
  play();
  EXPECT_EQ(colon().objeselected, "xyz");
  EXPECT_FALSE(view_of("Colon/Mucosa").moving);
}

TEST_F(Region, APressOnTheJustSelectedPartInsideTheWindowFlies) {
  // A plain in.tap and play leave the double-tap window open, which the two ASSERTs confirm before
  // the second press is judged.
  in.tap(screen_of("Colon/Mucosa"));
  play();
  ASSERT_TRUE(router().dobletapzom);
  ASSERT_EQ(colon().objeselected, "Mucosa");
  in.finger_down(0, screen_of("Colon/Mucosa"));
  e.step(frame_time);
  // The flight starts on the press itself and leaves the selection and the material alone.
  EXPECT_TRUE(view_of("Colon/Mucosa").moving);
  EXPECT_EQ(colon().objeselected, "Mucosa");
  EXPECT_EQ(material_of("Colon/Mucosa"), "Select");
  in.finger_up(0);
  e.step(frame_time);
  // Released inside the window: menus only, the selection stays.
  EXPECT_EQ(colon().objeselected, "Mucosa");
}

// Serosa is not the selected part, so there is no flight, and the open window also keeps the
// selection from moving to it as it would after a separate tap.
TEST_F(Region, APressOnAnotherPartInsideTheWindowDoesNothing) {
  in.tap(screen_of("Colon/Mucosa"));
  play();
  ASSERT_TRUE(router().dobletapzom);
  in.tap(screen_of("Colon/Serosa"));
  play();
  EXPECT_FALSE(view_of("Colon/Serosa").moving);
  EXPECT_FALSE(view_of("Colon/Mucosa").moving);
  EXPECT_EQ(colon().objeselected, "Mucosa");
  EXPECT_EQ(material_of("Colon/Serosa"), "Serosa");
}

TEST_F(Region, PressesAreIgnoredWhileAWholeModelViewChangeRuns) {
  get<SmoothOrbitViewchanger12>("G_isolet").onclick();
  e.step(frame_time);
  // The tap must land while the change is running, or the checks below would prove nothing about
  // it.
  ASSERT_TRUE(game().smothzoom);
  in.tap(screen_of("Colon/Mucosa"));
  play();
  EXPECT_FALSE(router().dobletapzom);
  EXPECT_FALSE(colon().selectedobj);
  EXPECT_EQ(colon().objeselected, "");
}

TEST_F(Region, APressOverTheUiIsIgnored) {
  get("Canvas/Blocker").set_active(true);
  // The point is still over Mucosa, but the panel covers it, so the press does not even open the
  // window or set selectedobj.
  in.tap(screen_of("Colon/Mucosa"));
  play();
  EXPECT_FALSE(router().dobletapzom);
  EXPECT_FALSE(colon().selectedobj);
  EXPECT_EQ(colon().objeselected, "");
}

TEST_F(Region, SelectingClosesTheOpenSideViewMenu) {
  auto& menu = get<viewpanhide>("SideMenuInOut");
  menu.conviewd = true;
  // Pressed while the menu is open: the hand-off still selects, then closes it.
  in.finger_down(0, screen_of("Colon/Mucosa"));
  e.step(frame_time);
  in.finger_up(0);
  e.step(frame_time);
  EXPECT_EQ(colon().objeselected, "Mucosa");
  EXPECT_FALSE(menu.conviewd);
}

// refesh resets looks, not state: Mucosa gets its own material and the hidden Serosa is drawn
// again, while objeselected still names Mucosa.
TEST_F(Region, RefeshRestoresEveryPartAndKeepsTheSelectionState) {
  tap("Colon/Mucosa");
  get<mesh_renderer>("Colon/Serosa").enabled = false;
  colon().refesh();
  EXPECT_EQ(material_of("Colon/Mucosa"), "Mucosa");
  EXPECT_TRUE(get<mesh_renderer>("Colon/Serosa").enabled);
  EXPECT_EQ(colon().objeselected, "Mucosa");
  EXPECT_TRUE(colon().selectedobj);
}

TEST_F(Region, WithTheRegionHiddenTapsGoToTheModelAgain) {
  get("Colon").set_active(false);
  // SetUp routed taps to Colon and the test does not undo that; hiding the set is enough to send
  // them back to the model.
  tap("Body/Heart");
  // With the region gone taps go to the model again.
  EXPECT_EQ(game().objectname, "Heart");
  EXPECT_EQ(colon().objeselected, "");
}

using calls = std::vector<std::string>;

// The first stop and speak pair comes from the press, the second from the selection on the lift.
TEST_F(Region, WithNamesOnTheNameIsSpokenAtThePressAndAgainOnSelection) {
  voice().Audio_objectname = true;
  tap("Colon/Mucosa");
  EXPECT_EQ(speech_calls(), (calls{"stop", "speak Mucosa", "stop", "speak Mucosa"}));
}

// The name is spoken before the drag and UI checks take effect. Each case yields one pair, from
// the press, because no selection follows. speech_calls returns what is new since the last look,
// so the second list covers the second press alone.
TEST_F(Region, WithNamesOnADragOrAPressOverUiStillSpeaksTheName) {
  voice().Audio_objectname = true;
  vec2 from = screen_of("Colon/Serosa");
  in.drag(from, from + vec2{150, 0}, 0.3);
  play();
  EXPECT_EQ(speech_calls(), (calls{"stop", "speak Serosa"}));
  get("Canvas/Blocker").set_active(true);
  test::run_seconds(e, 0.6);
  in.tap(screen_of("Colon/Serosa"));
  play();
  EXPECT_EQ(speech_calls(), (calls{"stop", "speak Serosa"}));
  EXPECT_EQ(colon().objeselected, "");
}

TEST_F(Region, APressStopsTheDescriptionBeingRead) {
  voice().Audio_speak = true;
  in.finger_down(0, screen_of("Colon/Mucosa"));
  e.step(frame_time);
  EXPECT_FALSE(voice().Audio_speak);
  EXPECT_EQ(get<image>("Canvas/Audioicon").color, voice().c);
  // Names are off here, so the press stops the reading and speaks nothing in its place.
  EXPECT_EQ(speech_calls(), (calls{"stop"}));
  EXPECT_TRUE(router().objclickcalltoknow);
}

TEST_F(Region, APressDuringAWholeModelViewChangeSaysNothing) {
  voice().Audio_objectname = true;
  voice().Audio_speak = true;
  get<SmoothOrbitViewchanger12>("G_isolet").onclick();
  e.step(frame_time);
  in.tap(screen_of("Colon/Mucosa"));
  play();
  // Not even a stop is recorded: the running change blocks the press before it reaches the speech,
  // so the reading goes on.
  EXPECT_EQ(speech_calls(), calls{});
  EXPECT_TRUE(voice().Audio_speak);
}

}  // namespace
}  // namespace bq

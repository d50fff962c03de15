/*
 * Drives a SCRIPTQUID toggle in a loaded scene, mainly by tapping the middle of the screen, and
 * checks what a press leaves behind. The first press swaps the model for the object of section
 * material_nom and points the router's cut at that region; the next one, told apart by
 * disestive_off, brings the whole system back. The scene starts with section 2 chosen and Cut5
 * shown, so tests that choose no section expect index 2 and Pencrease. A press is refused, leaving
 * the scene as it was, when the toggle is not armed or the section has no object or icon.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/conhide.h"
#include "platform/ui/image.h"
#include "tests/explorers/explorer_scene.h"
#include "views/SCRIPTQUID.h"

namespace bq {
namespace {

using test::frame_time;

// The name carries the index, so the sprite on screen tells a test which entry of
// materials_FOR_SCENCE was used.
std::shared_ptr<const sprite> icon(int i) {
  auto s = std::make_shared<sprite>();
  s->name = "icon " + std::to_string(i);
  return s;
}

// The digestive scene's toggle in the middle of the screen, six cross-section
// objects, the model parent, the details panels and the caption labels.
class CrossSection : public testing::Test, public test::scene_driver {
 protected:
  CrossSection() : scene_driver(test::explorer_fixtures / "cross_section.json") {
    e.screen = {540, 960};
    for (int i = 0; i < 6; ++i) toggle().materials_FOR_SCENCE.push_back(icon(i));
    e.step(frame_time);
  }

  SCRIPTQUID& toggle() { return get<SCRIPTQUID>("Toggle"); }
  std::string& cut() { return router().cut; }
  std::string caption() { return text("Canvas/Cross Section Text"); }
  // An image without a sprite reads as an empty name, so a missing icon fails the comparison
  // instead of dereferencing null.
  std::string icon_shown(const std::string& path = "Canvas/Icon") {
    auto& s = get<image>(path).sprite;
    return s ? s->name : "";
  }
  // The position in the list is the section index. The last entry, Cut5, is the whole system.
  std::vector<bool> cuts_shown() {
    std::vector<bool> shown;
    for (int i = 0; i < 6; ++i) shown.push_back(get("Cut" + std::to_string(i)).active_self());
    return shown;
  }
  bool info_button_out() { return flag("InfoButton", "back"); }
  void press() {
    in.tap({270, 480});
    play();
  }
};

TEST_F(CrossSection, APressShowsTheChosenSectionAndRoutesTapsToIt) {
  // Set beforehand so that the check for false below proves the press cleared it.
  game().selectedobj = true;
  press();
  EXPECT_EQ(cuts_shown(), (std::vector<bool>{false, false, true, false, false, false}));
  EXPECT_FALSE(get("Model").active_self());
  EXPECT_TRUE(toggle().disestive_off);
  EXPECT_EQ(cut(), "Pencrease");
  // While a section is open the icon is number 5, the index of the whole system, not that of the
  // open section.
  EXPECT_EQ(icon_shown(), "icon 5");
  EXPECT_FALSE(game().selectedobj);
  EXPECT_EQ(caption(), "Digestive");
  EXPECT_TRUE(info_button_out());
}

TEST_F(CrossSection, EachSectionNamesItsRegion) {
  const struct {
    int section;
    const char* region;
  } cases[] = {{0, "Colon"},       {1, "Liver Cut"}, {2, "Pencrease"},
               {3, "Stomach cut"}, {4, "Villi"},     {5, "before"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.section);
    // Clears the flag the previous pass set, so this call is again a first press and not a return.
    toggle().disestive_off = false;
    toggle().material_nom = c.section;
    // A marker value: section 5 has no region of its own, so finding the marker unchanged shows
    // that the route was not written.
    cut() = "before";
    toggle().on_pointer_down();
    EXPECT_EQ(cut(), c.region);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(cuts_shown()[i], i == c.section);
  }
}

TEST_F(CrossSection, APressOnTheSectionBringsTheWholeModelBack) {
  // The selection and the open panel are set up first so that the presses have something to clear.
  game().objectname = "Liver";
  get<conhide>("infopananimation").conview = true;
  press();
  press();
  EXPECT_EQ(cuts_shown(), (std::vector<bool>{false, false, false, false, false, true}));
  EXPECT_TRUE(get("Model").active_self());
  EXPECT_FALSE(toggle().disestive_off);
  EXPECT_EQ(icon_shown(), "icon 2");
  EXPECT_EQ(caption(), "Cross Section");
  EXPECT_FALSE(get<conhide>("infopananimation").conview);
  // The controller's refresh cleared the selection.
  EXPECT_EQ(game().objectname, "");
  EXPECT_FALSE(info_button_out());
  // Returning does not reset the route; it still names the region of the section just closed.
  EXPECT_EQ(cut(), "Pencrease");
}

TEST_F(CrossSection, ThePressDoesNothingUntilTheToggleIsArmed) {
  toggle().showvertibra = false;
  press();
  EXPECT_FALSE(toggle().disestive_off);
  EXPECT_TRUE(get("Model").active_self());
  EXPECT_EQ(cut(), "");
  EXPECT_EQ(caption(), "");
}

// Cut5 is already on show before the press, so the list alone proves nothing here. The hidden
// parent shows that the press was accepted.
TEST_F(CrossSection, TheWholeSystemSectionHidesTheParentAndKeepsTheRoute) {
  toggle().material_nom = 5;
  cut() = "Villi";
  press();
  EXPECT_EQ(cuts_shown(), (std::vector<bool>{false, false, false, false, false, true}));
  EXPECT_FALSE(get("Model").active_self());
  EXPECT_EQ(cut(), "Villi");
}

// Unlike a second press, desestive leaves the parent hidden and the info button out. It also sets
// selectedobj, which the first press had cleared.
TEST_F(CrossSection, DesestiveReturnsWithoutShowingTheParent) {
  press();
  toggle().desestive();
  EXPECT_FALSE(get("Model").active_self());
  EXPECT_EQ(cuts_shown(), (std::vector<bool>{false, false, false, false, false, true}));
  EXPECT_FALSE(toggle().disestive_off);
  EXPECT_TRUE(game().selectedobj);
  EXPECT_EQ(caption(), "Cross Section");
  EXPECT_TRUE(info_button_out());
}

// The caption and selectedobj still hold what the first press wrote, because disestive changes
// neither.
TEST_F(CrossSection, DisestiveOnlySwapsTheObjectsAndTheIcon) {
  press();
  toggle().disestive();
  EXPECT_EQ(cuts_shown(), (std::vector<bool>{false, false, false, false, false, true}));
  EXPECT_FALSE(toggle().disestive_off);
  EXPECT_EQ(icon_shown(), "icon 2");
  EXPECT_EQ(caption(), "Digestive");
  EXPECT_FALSE(game().selectedobj);
}

TEST_F(CrossSection, TheStartOperationArmsTheToggleOnlyWhenCalled) {
  // The scene has started: the content's values stand.
  EXPECT_EQ(toggle().material_nom, 2);
  auto* op = test::all_components().find("SCRIPTQUID")->operation("start");
  ASSERT_NE(op, nullptr);
  // Disarmed first, so the true below can come from the operation alone.
  toggle().showvertibra = false;
  EXPECT_EQ(op->invoke(toggle(), nullptr), "");
  EXPECT_TRUE(toggle().showvertibra);
  EXPECT_EQ(toggle().material_nom, 8);
}

TEST_F(CrossSection, APressIsIgnoredUntilASectionIsChosen) {
  // 8 is what start() leaves; -1 and 6 are past the ends of the arrays.
  for (int section : {8, -1, 6}) {
    SCOPED_TRACE(section);
    toggle().material_nom = section;
    // Drops earlier log lines so that the comparison below sees what this press logged.
    test::take_log();
    press();
    EXPECT_EQ(cuts_shown(), (std::vector<bool>{false, false, false, false, false, true}));
    EXPECT_TRUE(get("Model").active_self());
    EXPECT_FALSE(toggle().disestive_off);
    EXPECT_EQ(cut(), "");
    EXPECT_EQ(caption(), "");
    EXPECT_EQ(test::take_log(), (std::vector<std::string>{"cross section: no section chosen yet"}));
  }
}

TEST_F(CrossSection, APressNeedsTheSectionsIcon) {
  // Leaves indexes 0 and 1, so section 2 has no icon and the press is refused.
  toggle().materials_FOR_SCENCE.resize(2);
  press();
  EXPECT_FALSE(toggle().disestive_off);
  EXPECT_TRUE(get("Model").active_self());
}

TEST_F(CrossSection, ReturningWithASectionPastTheIconsKeepsTheIcon) {
  press();
  // With six icons, 8 has no entry. A first press would be refused, but the return still goes
  // ahead and leaves icon 5 in place.
  toggle().material_nom = 8;
  press();
  EXPECT_EQ(icon_shown(), "icon 5");
  EXPECT_EQ(caption(), "Cross Section");
}

// A known organ overrides the given number: GallBladder with 4 chooses section 2. Other names keep
// it, so Spleen stays at 4 and Pancreas, without the dot, at 1. The button's icon follows the
// given number, not the chosen one: GallBladder shows icon 4.
TEST_F(CrossSection, SetvaluesChoosesTheSectionByOrganName) {
  const struct {
    const char* organ;
    int given;
    int chosen;
  } cases[] = {{"GallBladder", 4, 2}, {"Pancreas.", 0, 2}, {"Large Intestine", 3, 0},
               {"Liver", 0, 1},       {"Villi", 0, 4},     {"Stomach.", 0, 3},
               {"Spleen", 4, 4},      {"Pancreas", 1, 1}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.organ);
    toggle().setvalues(c.organ, c.given);
    EXPECT_EQ(toggle().material_nom, c.chosen);
    EXPECT_EQ(caption(), c.organ);
    EXPECT_EQ(icon_shown("Canvas/Buttonvertibra"), "icon " + std::to_string(c.given));
  }
}

}  // namespace
}  // namespace bq

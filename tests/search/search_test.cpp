// Searching the shipped model scene: the suggestion list follows the typed text
// keystroke by keystroke, and pressing a suggestion selects or deselects its part,
// closes the panel and flies the camera there.
#include <gtest/gtest.h>

#include "model/viewpanhide.h"
#include "navigation/SmoothOrbitViewchanger.h"
#include "tests/search/search_scene.h"

namespace bq::test {
namespace {

class Search : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!body_generated()) GTEST_FAIL() << no_generated_body;
  }
  search_scene m;
};

TEST_F(Search, EveryPartHasASuggestionNamedAtStart) {
  auto& brain = m.game().Brain;
  auto& items = m.suggestions().items;
  // One more item than parts would show an empty row at the first opening.
  ASSERT_EQ(items.size(), brain.size())
      << "the suggestion items no longer fit the body: build the search_items target";
  std::vector<std::string> names;
  for (auto& part : brain) names.push_back(part->name);
  EXPECT_EQ(m.suggestions().planets, names);
  EXPECT_EQ(m.shown(), names);
}

TEST_F(Search, OpeningClearsTheFieldAndHoldsTheScreen) {
  m.open();
  EXPECT_TRUE(m.toggle().clicked);
  EXPECT_TRUE(m.game().panel_on_screen);
  EXPECT_TRUE(m.flag("Canvas/Search panel", "SlideOut"));
  EXPECT_EQ(m.get<image>("Canvas/Search button").color.to32(), (color32{0, 255, 255, 255}));
  // The panel has slid over the screen.
  EXPECT_EQ(m.get<rect_transform>("Canvas/Search panel").anchored_position(), (vec2{0, -90}));

  m.type("st");
  m.tap_ui("Canvas/Search button");
  EXPECT_FALSE(m.toggle().clicked);
  EXPECT_FALSE(m.game().panel_on_screen);
  EXPECT_FALSE(m.flag("Canvas/Search panel", "SlideOut"));

  m.open();
  EXPECT_EQ(m.field().text(), "");
  EXPECT_EQ(m.shown().size(), m.game().Brain.size());
}

TEST_F(Search, TheListShowsExactlyThePartsBeginningWithTheText) {
  struct typing_case {
    const char* typed;      // keystrokes since the field was empty
    const char* prefix;     // what the names must begin with
    const char* must_show;  // a name among them, or "" for none at all
  };
  const typing_case cases[] = {
      {"s", "S", "Stomach"},
      {"sp", "Sp", "Spleen"},
      {"sP", "SP", ""},  // letters after the first keep their case
      {"intervertebral disc C", "Intervertebral disc C", "Intervertebral disc C2-C3"},
      {"intervertebral disc c", "Intervertebral disc c", ""},
      {"T1", "T1", "T12"},
      {"T10", "T10", "T10"},  // longer than "T1", which drops out
      {"Stomachs", "Stomachs", ""},
  };
  m.open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    m.type(std::string(m.field().text().size(), '\b') + c.typed);
    auto expected = m.parts_beginning(c.prefix);
    EXPECT_EQ(m.shown(), expected);
    if (*c.must_show)
      EXPECT_NE(std::find(expected.begin(), expected.end(), c.must_show), expected.end());
    else
      EXPECT_TRUE(expected.empty());
  }
  EXPECT_EQ(m.shown(), std::vector<std::string>{});
  EXPECT_EQ(m.parts_beginning("T1").size(), 4u);

  // Deleting everything lists every part again, in the controller's order.
  m.type(std::string(m.field().text().size(), '\b'));
  EXPECT_EQ(m.shown(), m.parts_beginning(""));
}

TEST_F(Search, EachKeystrokeLogsItsMatchesThenValueChanged) {
  m.open();
  m.type("T");
  take_log();
  m.type("1");
  m.type("0");
  EXPECT_EQ(take_log(), (std::vector<std::string>{"T1", "T10", "T11", "T12", "Value Changed", "T10",
                                                  "Value Changed"}));
  m.type("\b\b");
  auto log = take_log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "Value Changed");
  EXPECT_EQ(std::count(log.begin(), log.end(), "Value Changed"), 2);
}

TEST_F(Search, PressingASuggestionSelectsThePartAndFliesThere) {
  m.open();
  m.type("stom");
  ASSERT_EQ(m.shown(), std::vector<std::string>{"Stomach"});
  m.tap_ui(std::string(search_scene::list) + "/Suggestion 0");

  EXPECT_EQ(m.game().objectname, "Stomach");
  EXPECT_TRUE(m.game().selectedobj);
  EXPECT_EQ(m.material_of("Stomach"), "Select_material");
  EXPECT_EQ(m.text("Canvas/infopananimation/Objectname"), "Stomach");
  EXPECT_FALSE(m.toggle().clicked);
  EXPECT_FALSE(m.game().panel_on_screen);
  EXPECT_FALSE(m.flag("Canvas/Search panel", "SlideOut"));
  EXPECT_TRUE(m.get<SmoothOrbitViewchanger>("Stomach").moving);
  EXPECT_TRUE(m.flag("Canvas/INFOHI", "back"));
  EXPECT_TRUE(m.flag("Canvas/parent", "back"));
  EXPECT_NEAR(m.get("Content").transform().position().y, butonclick::description_height, 1e-4);
  auto log = take_log();
  EXPECT_NE(std::find(log.begin(), log.end(), "oneeeeeeeee"), log.end());
}

TEST_F(Search, PressingTheSelectedPartsSuggestionDeselectsItAndStillFlies) {
  m.open();
  m.type("liver");
  m.tap_ui(std::string(search_scene::list) + "/Suggestion 0");
  ASSERT_EQ(m.game().objectname, "Liver");
  run_seconds(m.e, 1.5);
  ASSERT_FALSE(m.get<SmoothOrbitViewchanger>("Liver").moving);

  // Opening resets the parts' looks and names no part, so the part is selected
  // again the way a tap hands it to the controller, with the panel open.
  m.open();
  m.game().selectedobj = true;
  m.game().setobjdetails("Liver");
  m.type("liver");
  m.tap_ui(std::string(search_scene::list) + "/Suggestion 0");

  EXPECT_EQ(m.game().objectname, "k");
  // Closing the panel marks a part selected again, whichever way the press went.
  EXPECT_TRUE(m.game().selectedobj);
  EXPECT_EQ(m.material_of("Liver"), m.part("Liver").materials[0]->name);
  EXPECT_EQ(m.text("Canvas/infopananimation/Objectname"), "Select An Object");
  EXPECT_EQ(m.text("Canvas/infopananimation/Scroll/Content"),
            "Select An Object for More information");
  EXPECT_FALSE(m.toggle().clicked);
  EXPECT_FALSE(m.game().panel_on_screen);
  EXPECT_TRUE(m.get<SmoothOrbitViewchanger>("Liver").moving);
}

TEST_F(Search, TheButtonOnlyClosesTheMenusWhileAnotherPanelHoldsTheScreen) {
  struct holder_case {
    const char* what;
    void (*hold)(search_scene&);
  };
  const holder_case cases[] = {
      {"language panel", [](search_scene& s) { s.tap_ui("Canvas/language_BG"); }},
      {"drawing or another panel", [](search_scene& s) { s.game().panel_on_screenin(); }},
      {"animation playing", [](search_scene& s) { s.s().create("animation_Panel"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    search_scene s;
    c.hold(s);
    bool held = s.game().panel_on_screen;
    s.tap_ui("Canvas/Toolbar/Views");
    run_seconds(s.e, 0.5);
    ASSERT_TRUE(s.get<viewpanhide>("Canvas/SideMenuInOut").conviewd);
    s.field().set_text_without_notify("left");

    s.tap_ui("Canvas/Search button");
    EXPECT_FALSE(s.toggle().clicked);
    EXPECT_FALSE(s.flag("Canvas/Search panel", "SlideOut"));
    EXPECT_EQ(s.game().panel_on_screen, held);
    EXPECT_EQ(s.field().text(), "left");
    EXPECT_FALSE(s.get<viewpanhide>("Canvas/SideMenuInOut").conviewd);
    EXPECT_FALSE(s.flag("Canvas/SideMenuInOut", "back"));
    EXPECT_TRUE(s.flag("Canvas/home", "back"));
  }
}

TEST(SearchText, FirstLetterToUpper) {
  struct case_ {
    const char* typed;
    const char* searched;
  };
  const case_ cases[] = {
      {"", ""},
      {"s", "S"},
      {"S", "S"},
      {"st", "St"},
      {"sT", "ST"},
      {"1a", "1a"},
      {"éa", "Éa"},
      {"stOMACH", "StOMACH"},
      {"\xe4\xb8\xad", "\xe4\xb8\xad"},  // a character without case stays
  };
  for (const auto& c : cases) EXPECT_EQ(bo::FirstLetterToUpper(c.typed), c.searched) << c.typed;
}

TEST(SearchText, MatchesArePrefixesInListOrderWithDuplicates) {
  bo list;
  list.planets = {"Heart", "Hea", "heart", "Heart", "He", ""};
  EXPECT_EQ(list.GetPossibleMatches("Hea"), (std::vector<std::string>{"Heart", "Hea", "Heart"}));
  EXPECT_EQ(list.GetPossibleMatches(""), list.planets);
  EXPECT_EQ(list.GetPossibleMatches("Hearts"), std::vector<std::string>{});
}

}  // namespace
}  // namespace bq::test

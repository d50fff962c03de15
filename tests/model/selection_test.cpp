// Selecting parts by tapping them on the model scene: materials, the details
// panel's texts, the controller's selection fields and the label styles.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include "model/kmain.h"
#include "model/knowobjects.h"
#include "model/viewpanhide.h"

#include "platform/core/log.h"
#include "tests/support/model_scene.h"

namespace bq::test {
namespace {

const char* const title = "Canvas/infopananimation/Objectname";
const char* const description = "Canvas/infopananimation/Scroll/Content";
const char* const hide_label = "Canvas/infopananimation/Hide/Label";
const char* const xray_label = "Canvas/infopananimation/Xray/Label";

class Selection : public ::testing::Test {
 protected:
  void SetUp() override { m.settle(); }
  std::shared_ptr<material> faded(const std::string& part) { return m.part(part).materials[1]; }
  // The X-ray look, as the X-ray command leaves a part.
  void fade(const std::string& part) {
    // Both steps are needed, because writing knmaterial does not repaint the renderer.
    m.part(part).knmaterial = 1;
    m.renderer(part).set_shared_material(faded(part));
  }
  bool on_style(const std::string& label) {
    auto& l = m.get<text_label>(label);
    // Colour and font must both match, so a label restyled only halfway counts as neither on nor
    // off.
    return l.color == m.game().colorsele && l.font == m.game().fontsele;
  }
  bool off_style(const std::string& label) {
    auto& l = m.get<text_label>(label);
    return l.color == m.game().colordesele && l.font == m.game().fontdesele;
  }
  model_scene m;
};

TEST_F(Selection, TapSelectsThePartAndFillsTheDetails) {
  m.tap_part("Liver");
  auto& game = m.game();
  EXPECT_EQ(game.objectname, "Liver");
  EXPECT_TRUE(game.selectedobj);
  EXPECT_EQ(game.Objid, 1);
  EXPECT_EQ(m.material_of("Liver"), "Select_material");
  EXPECT_EQ(m.text(title), "Liver");
  EXPECT_EQ(m.text(description), "The liver cleans the blood.");
  auto& parent = m.get<text_label>("Canvas/infopananimation/Parentname");
  EXPECT_EQ(parent.text, "Digestive System");
  EXPECT_EQ(parent.color, color::white());
  EXPECT_TRUE(off_style(hide_label));
  EXPECT_TRUE(off_style(xray_label));
  // The floating info and parent buttons come in with the selection.
  EXPECT_TRUE(m.flag("Canvas/INFOHI", "back"));
  EXPECT_TRUE(m.flag("Canvas/parent", "back"));
}

TEST_F(Selection, SelectingAFadedPartShowsTheXrayLabelOn) {
  fade("Heart");
  m.tap_part("Heart");
  EXPECT_EQ(m.material_of("Heart"), "Select_material");
  // Selection changes only the material shown. The state stays 1, and this is what turns the X-ray
  // label on.
  EXPECT_EQ(m.part("Heart").knmaterial, 1);
  EXPECT_TRUE(on_style(xray_label));
  EXPECT_TRUE(off_style(hide_label));
}

// One row of a table shared by two tests: state is written to or compared with knmaterial, and
// expect_faded chooses between "Stomach Xray" and "Stomach" as the material expected once the part
// is no longer selected.
struct previous_case {
  const char* what;
  int state;  // of the previously selected part
  bool expect_faded;
};

TEST_F(Selection, SelectingAnotherPartGivesThePreviousOneItsOwnLookBack) {
  const previous_case cases[] = {{"normal", 0, false}, {"faded", 1, true}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    m.tap_part("Stomach");
    ASSERT_EQ(m.game().objectname, "Stomach");
    // Written while the stomach is selected and still shows "Select_material". With state 1,
    // "Stomach Xray" appears only when the tap on the heart makes the controller give the old part
    // its look back.
    m.part("Stomach").knmaterial = c.state;
    m.tap_part("Heart");
    EXPECT_EQ(m.game().objectname, "Heart");
    EXPECT_EQ(m.game().Objid, 2);
    EXPECT_EQ(m.material_of("Stomach"), c.expect_faded ? "Stomach Xray" : "Stomach");
    EXPECT_EQ(m.material_of("Heart"), "Select_material");
    EXPECT_EQ(m.text(title), "Heart");
    EXPECT_EQ(m.text(description), "The heart pumps the blood.");
    m.part("Stomach").knmaterial = 0;
    m.tap_part("Heart");  // deselect for the next case
  }
}

TEST_F(Selection, TapOnTheSelectedPartDeselectsIt) {
  const previous_case cases[] = {{"normal", 0, false}, {"faded", 1, true}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The faded row must come last: nothing sets the state back to 0, so a normal row after it
    // would start with a faded part.
    if (c.state == 1) fade("Stomach");
    m.tap_part("Stomach");
    ASSERT_TRUE(m.game().selectedobj);
    // Counts as a new single tap because tap_part waits half a second after each tap, which closes
    // the double-tap window.
    m.tap_part("Stomach");
    auto& game = m.game();
    EXPECT_EQ(game.objectname, "");
    EXPECT_FALSE(game.selectedobj);
    EXPECT_EQ(game.Objid, 0);  // the last selected part
    EXPECT_EQ(m.material_of("Stomach"), c.expect_faded ? "Stomach Xray" : "Stomach");
    EXPECT_EQ(m.part("Stomach").knmaterial, c.state);
    EXPECT_EQ(m.text(description), knowobjects::default_description);
    EXPECT_FALSE(m.flag("Canvas/INFOHI", "back"));
    EXPECT_FALSE(m.flag("Canvas/parent", "back"));
    // The title stays: only the description returns to the prompt.
    EXPECT_EQ(m.text(title), "Stomach");
  }
}

TEST_F(Selection, DeselectionLogsTheTitleAndTheCamera) {
  m.tap_part("Liver");
  // Drops what the selection logged, so the line searched for below must come from the
  // deselection.
  take_log();
  m.tap_part("Liver");
  auto& cam = m.cam();
  auto p = cam.transform().local_position();
  // The title runs straight into x with no separator, then come a space and a tab, y, a space and
  // the camera's size. A title "Liver" with x 1, y 2 and size 5 would give "Liver1", space, tab,
  // "2 5", if whole numbers print without decimals.
  std::string expected = "Liver" + format_number(p.x) + " \t" + format_number(p.y) + " " +
                         format_number(cam.orthographic_size);
  auto lines = take_log();
  // Searched for among all the lines, so other messages logged by the same tap do not matter.
  EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
}

TEST(DefaultDescription, NamesTheSourceAndTheLicence) {
  const std::string& d = knowobjects::default_description;
  std::string prompt = "Select an object for more information";
  ASSERT_EQ(d.substr(0, prompt.size()), prompt);
  // 49 characters are 46 spaces and 3 line breaks.
  EXPECT_EQ(d.substr(prompt.size(), 49), std::string(46, ' ') + "\n\n\n");
  // The two adjacent literals join with nothing between them, so the licence text follows directly
  // on the source's address.
  EXPECT_EQ(d.substr(prompt.size() + 49),
            "The information of this application were obtained from en.wikipedia.org"
            "licence: https://creativecommons.org/licenses/by-sa/3.0/legalcode");
}

TEST_F(Selection, ATappedPartInStateThreeOrWhileDrawingChangesNoSelection) {
  struct blocked_case {
    const char* what;
    std::function<void(model_scene&)> block;
  };
  // The first row changes only the number: the object stays active and keeps its material, so the
  // tap can still hit it and is turned down because of the state.
  const blocked_case cases[] = {
      {"hidden part", [](model_scene& s) { s.part("Heart").knmaterial = 3; }},
      {"drawing overlay", [](model_scene& s) { s.s().create("drawingpanel"); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    model_scene s;
    s.settle();
    c.block(s);
    // Opened before the tap so that its closing can show that the tap was handed on, even though
    // no selection came of it.
    s.press_button("Canvas/Toolbar/Views");
    ASSERT_TRUE(s.get<viewpanhide>("Canvas/SideMenuInOut").conviewd);
    s.tap_part("Heart");
    EXPECT_FALSE(s.game().selectedobj);
    EXPECT_EQ(s.game().objectname, "");
    EXPECT_EQ(s.material_of("Heart"), "Heart");
    // The hand-off still brought the floating buttons in and closed the view menu.
    EXPECT_TRUE(s.flag("Canvas/INFOHI", "back"));
    EXPECT_TRUE(s.flag("Canvas/parent", "back"));
    EXPECT_FALSE(s.flag("Canvas/SideMenuInOut", "back"));
    EXPECT_FALSE(s.get<viewpanhide>("Canvas/SideMenuInOut").conviewd);
  }
}

TEST_F(Selection, APressOverTheUiRegistersNothing) {
  // The open view menu covers the stomach.
  m.press_button("Canvas/Toolbar/Views");
  // The menu has to finish sliding in before it covers the stomach; the assertion below makes sure
  // that it does.
  run_seconds(m.e, 0.5);
  vec2 at = m.screen_of("Stomach");
  ASSERT_TRUE(m.e.ui().is_point_over_ui(at));
  m.in.tap(at);
  m.play();
  EXPECT_FALSE(m.game().selectedobj);
  EXPECT_EQ(m.material_of("Stomach"), "Stomach");
  // Nor does it count as a tap on empty space: the menu stays open.
  EXPECT_TRUE(m.get<viewpanhide>("Canvas/SideMenuInOut").conviewd);
}

TEST_F(Selection, ADragFromAPartSelectsNothing) {
  vec2 from = m.screen_of("Liver");
  // The press starts on the liver but moves 200 pixels to the right before it is released, so it
  // must not count as a tap.
  m.in.drag(from, from + vec2{200, 0}, 0.3);
  m.play();
  EXPECT_FALSE(m.game().selectedobj);
  EXPECT_EQ(m.material_of("Liver"), "Liver");
}

TEST_F(Selection, TapOnEmptySpaceDeselectsAndHidesTheInfoPanel) {
  m.tap_part("Liver");
  m.press_button("Canvas/INFOHI");
  ASSERT_TRUE(m.flag("Canvas/infopananimation", "SlideOut"));
  run_seconds(m.e, 0.6);  // past the double-tap window
  m.tap_empty();
  EXPECT_FALSE(m.game().selectedobj);
  EXPECT_EQ(m.material_of("Liver"), "Liver");
  EXPECT_FALSE(m.flag("Canvas/infopananimation", "SlideOut"));
  EXPECT_EQ(m.text(description), knowobjects::default_description);
}

TEST_F(Selection, SelectingByNameAHiddenPartFadesItWithoutShowingItsObject) {
  // The state and the active flag are set separately, since writing the number does not switch the
  // object off.
  m.part("Heart").knmaterial = 3;
  m.get("Heart").set_active(false);
  m.game().setobjdetails("Heart");
  // Selecting by name turns state 3 into 1 and enables the renderer, but the object itself stays
  // inactive. The X-ray label is therefore on, as for any faded part.
  EXPECT_EQ(m.part("Heart").knmaterial, 1);
  EXPECT_EQ(m.material_of("Heart"), "Select_material");
  EXPECT_TRUE(m.renderer("Heart").enabled);
  EXPECT_FALSE(m.get("Heart").active_self());
  EXPECT_TRUE(on_style(xray_label));
}

TEST_F(Selection, ANameOfNoPartKeepsTheSelectionOnTheOldIndex) {
  m.tap_part("Liver");
  // The name is stored even though no part has it. Nothing matches, so Objid stays 1 and the liver
  // keeps the selection material, leaving objectname and Objid to refer to different things.
  m.game().setobjdetails("Spleen");
  EXPECT_EQ(m.game().objectname, "Spleen");
  EXPECT_TRUE(m.game().selectedobj);
  EXPECT_EQ(m.game().Objid, 1);
  EXPECT_EQ(m.material_of("Liver"), "Select_material");
  // Phase A wrote the old part's description; no part overwrote it.
  EXPECT_EQ(m.text(description), "The liver cleans the blood.");
}

TEST_F(Selection, SelectionStopsThePreviousPartsViewChange) {
  m.tap_part("Liver");
  auto& view = m.get<SmoothOrbitViewchanger>("Liver");
  // Raised by hand to stand for a flight in progress, without a double tap. Selecting another part
  // must clear it on the previous one.
  view.moving = true;
  m.game().setobjdetails("Heart");
  EXPECT_FALSE(view.moving);
}

}  // namespace
}  // namespace bq::test

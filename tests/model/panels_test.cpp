// The details panel, the two side menus and the display toggles of the model
// scene: their open/closed flags, the animation flags they set, the floating
// buttons they move and the diagnostic lines they write.
#include <gtest/gtest.h>

#include "model/Label_script.h"
#include "model/background.h"
#include "model/conhide.h"
#include "model/contentinfore.h"
#include "model/layermenu_script.h"
#include "model/viewpanhide.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "tests/support/model_scene.h"
#include "views/Animation_scr.h"

namespace bq::test {
namespace {

// Drives the panels and menus of a settled model scene by button presses or direct calls, then
// reads back the components' open flags, the animator flags and the log. Flags change within the
// call and are checked at once, while positions are read after half a second of frames, when the
// slide has ended. take_log hands over the lines so far and empties the log, so a log check covers
// only the steps since the previous take.
const char* const info = "Canvas/infopananimation";
const char* const views = "Canvas/SideMenuInOut";
const char* const layers = "Canvas/layerSideMenuInOut";
const char* const shade = "Canvas/MenuShade";

// googletest builds a new fixture, and with it a new scene, for each test, so no open menu,
// selection or log line carries over from one test to the next.
class Panels : public ::testing::Test {
 protected:
  void SetUp() override { m.settle(); }
  conhide& panel() { return m.get<conhide>(info); }
  viewpanhide& view_menu() { return m.get<viewpanhide>(views); }
  layermenu_script& layer_menu() { return m.get<layermenu_script>(layers); }
  color icon_tint() { return m.get<image>("Canvas/INFOHI").color; }
  vec2 place(const std::string& path) { return m.get<rect_transform>(path).anchored_position(); }
  // The three floating buttons' "back" flags: home, INFOHI, parent.
  std::array<bool, 3> floating() {
    return {m.flag("Canvas/home", "back"), m.flag("Canvas/INFOHI", "back"),
            m.flag("Canvas/parent", "back")};
  }
  model_scene m;
};

TEST_F(Panels, TheControllerStylesTheCommandButtonsOwnCaptions) {
  auto& game = m.game();
  // The pairs point at the controller's own reference fields, so what is checked is what the
  // controller really holds, not a fresh lookup by path.
  const std::pair<ref<scene_object>*, const char*> captions[] = {
      {&game.hideimg, "Hide"},
      {&game.hideotheropimg, "Hide Others"},
      {&game.fadeimg, "Xray"},
      {&game.fadeotheropimg, "Xray Others"},
      {&game.isotext, "Isolate"}};
  for (auto& [label, text] : captions) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(*label);
    // The caption's parent must be named after the command and have no other child, which rules
    // out a reference that landed on another button's caption.
    EXPECT_EQ((*label)->transform().parent()->object().name, text);
    EXPECT_EQ((*label)->transform().parent()->child_count(), 1u);
    EXPECT_EQ((*label)->get_component<text_label>()->text, text);
  }
}

TEST_F(Panels, InfoButtonTogglesThePanelAndItsIcon) {
  EXPECT_FALSE(panel().conview);
  m.press_button("Canvas/INFOHI");
  EXPECT_TRUE(panel().conview);
  EXPECT_TRUE(m.flag(info, "SlideOut"));
  EXPECT_EQ(icon_tint(), (color{0, 255, 255, 255}));
  // "in else" is logged by the opening branch and "in if" by the closing one, so the log tells
  // which way the toggle went.
  EXPECT_EQ(take_log(), std::vector<std::string>{"in else"});
  run_seconds(m.e, 0.5);
  EXPECT_EQ(place(info), (vec2{0, 0}));

  m.press_button("Canvas/infopananimation/Close");
  EXPECT_FALSE(panel().conview);
  EXPECT_FALSE(m.flag(info, "SlideOut"));
  EXPECT_EQ(icon_tint(), panel().c);
  EXPECT_EQ(take_log(), std::vector<std::string>{"in if"});
  run_seconds(m.e, 0.5);
  // The closed panel rests 1000 units below its open place at y 0.
  EXPECT_EQ(place(info), (vec2{0, -1000}));
}

TEST_F(Panels, InfoButtonIsRefusedWhileAFullScreenPanelIsUp) {
  m.game().panel_on_screenin();
  color before = icon_tint();
  m.press_button("Canvas/INFOHI");
  EXPECT_FALSE(panel().conview);
  EXPECT_FALSE(m.flag(info, "SlideOut"));
  EXPECT_EQ(icon_tint(), before);
  // An empty log shows that neither branch of the toggle ran, so the press was refused before
  // anything changed.
  EXPECT_TRUE(take_log().empty());
  m.game().panel_on_screenout();
  // The same press now works, which ties the refusal above to the full-screen state and not to the
  // button.
  m.press_button("Canvas/INFOHI");
  EXPECT_TRUE(panel().conview);
}

TEST_F(Panels, InfoClickToggleIgnoresTheFullScreenPanelAndTheIcon) {
  // Set as a bare field, so nothing else that panel_on_screenin may do takes part in this test.
  m.game().panel_on_screen = true;
  color before = icon_tint();
  panel().hidek_forinfoclick();
  EXPECT_TRUE(panel().conview);
  EXPECT_TRUE(m.flag(info, "SlideOut"));
  panel().hidek_forinfoclick();
  EXPECT_FALSE(panel().conview);
  EXPECT_FALSE(m.flag(info, "SlideOut"));
  EXPECT_EQ(icon_tint(), before);
  // One take covers both calls: the order of the lines shows an opening followed by a closing.
  EXPECT_EQ(take_log(), (std::vector<std::string>{"in else", "in if"}));
}

TEST_F(Panels, PanelButtonFlagFollowsPanlbuthAndPanlbuths) {
  // The controller's start hook raised it.
  EXPECT_TRUE(m.flag("Canvas/infopananimation/Close", "back"));
  panel().panlbuth();
  EXPECT_FALSE(m.flag("Canvas/infopananimation/Close", "back"));
  panel().panlbuths();
  EXPECT_TRUE(m.flag("Canvas/infopananimation/Close", "back"));
}

TEST_F(Panels, ViewMenuOpensAndClosesWithTheFloatingButtons) {
  m.press_button("Canvas/Toolbar/Views");
  EXPECT_TRUE(view_menu().conviewd);
  EXPECT_TRUE(m.flag(views, "back"));
  EXPECT_TRUE(m.flag(shade, "back"));
  EXPECT_TRUE(m.flag(shade, "seetstop"));
  // home and INFOHI go; parent is sent away and straight back.
  EXPECT_EQ(floating(), (std::array<bool, 3>{false, false, true}));
  run_seconds(m.e, 0.5);
  // Open, the menu stands at x 0; closed, it waits at x -660. The height of -90 is the same in
  // both places.
  EXPECT_EQ(place(views), (vec2{0, -90}));

  m.press_button("Canvas/Toolbar/Views");
  EXPECT_FALSE(view_menu().conviewd);
  EXPECT_FALSE(m.flag(views, "back"));
  EXPECT_FALSE(m.flag(shade, "back"));
  // Nothing selected: the info button stays away.
  EXPECT_EQ(floating(), (std::array<bool, 3>{true, false, true}));
  run_seconds(m.e, 0.5);
  EXPECT_EQ(place(views), (vec2{-660, -90}));
}

TEST_F(Panels, ClosingTheViewMenuWithASelectionBringsTheInfoButtonBack) {
  m.tap_part("Heart");
  m.press_button("Canvas/Toolbar/Views");
  // Opening the menu sends the info button away even with a part selected. Closing it brings the
  // button back only because of the selection: without one the flags end as true, false, true.
  ASSERT_FALSE(m.flag("Canvas/INFOHI", "back"));
  m.press_button("Canvas/Toolbar/Views");
  EXPECT_EQ(floating(), (std::array<bool, 3>{true, true, true}));
}

TEST_F(Panels, OpeningTheViewMenuLeavesTheInfoPanelOpen) {
  m.press_button("Canvas/INFOHI");
  m.press_button("Canvas/Toolbar/Views");
  EXPECT_TRUE(panel().conview);
  EXPECT_TRUE(m.flag(info, "SlideOut"));
}

TEST_F(Panels, LayerMenuClosesTheInfoPanelWhenItOpens) {
  m.press_button("Canvas/INFOHI");
  // Drops the "in else" from opening the panel, so the "in if" expected below can only come from
  // the layer menu closing it.
  take_log();
  m.press_button("Canvas/Toolbar/Layers");
  EXPECT_TRUE(layer_menu().conviewd);
  EXPECT_TRUE(m.flag(layers, "back"));
  EXPECT_TRUE(m.flag(shade, "back"));
  EXPECT_TRUE(m.flag(shade, "seetstop"));
  EXPECT_FALSE(m.flag("Canvas/INFOHI", "back"));
  // Unlike the view menu, which brings the parent button straight back, the layer menu keeps it
  // away until the menu is closed.
  EXPECT_FALSE(m.flag("Canvas/parent", "back"));
  EXPECT_FALSE(panel().conview);
  EXPECT_FALSE(m.flag(info, "SlideOut"));
  EXPECT_EQ(take_log(), std::vector<std::string>{"in if"});
  run_seconds(m.e, 0.5);
  EXPECT_EQ(place(layers), (vec2{0, -90}));

  m.press_button("Canvas/Toolbar/Layers");
  EXPECT_FALSE(layer_menu().conviewd);
  EXPECT_FALSE(m.flag(layers, "back"));
  EXPECT_FALSE(m.flag(shade, "back"));
  EXPECT_TRUE(m.flag("Canvas/parent", "back"));
  EXPECT_FALSE(panel().conview);  // closing the menu leaves the panel closed
}

TEST_F(Panels, LayerMenuIsRefusedWithoutTheBodyOrDuringAnAnimation) {
  struct refused_case {
    const char* what;
    std::function<void(model_scene&)> setup;
  };
  // Either condition is enough to refuse the menu. The second needs no more than an object with
  // that name in the scene; no component is added to it.
  const refused_case cases[] = {
      {"no digestive system", [](model_scene& s) { s.get("Digestive System").set_active(false); }},
      {"animation playing", [](model_scene& s) { s.s().create("animation_Panel"); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row gets its own scene, because a setup is never undone and would otherwise also refuse
    // the next row.
    model_scene s;
    s.settle();
    c.setup(s);
    s.press_button("Canvas/Toolbar/Layers");
    EXPECT_FALSE(s.get<layermenu_script>(layers).conviewd);
    EXPECT_FALSE(s.flag(layers, "back"));
    EXPECT_FALSE(s.flag(shade, "back"));
  }
}

TEST_F(Panels, ViewMenuInfoClickAndGetBack) {
  view_menu().hidek_forinfoclick();  // closed: nothing to do
  EXPECT_FALSE(view_menu().conviewd);

  m.press_button("Canvas/Toolbar/Views");
  // This call closes the menu by its open flag but leaves the slide flag raised, so the two
  // disagree until getbackviewmenu runs.
  view_menu().hidek_forinfoclick();
  EXPECT_FALSE(view_menu().conviewd);
  EXPECT_FALSE(m.flag(shade, "back"));
  EXPECT_TRUE(m.flag(views, "back"));  // only the shade's flag is cleared

  m.press_button("Canvas/INFOHI");
  take_log();
  // The open flag is already false here, yet the call still lowers the menu's slide flag and
  // closes the info panel, as the "in if" line confirms.
  view_menu().getbackviewmenu();
  EXPECT_FALSE(m.flag(views, "back"));
  EXPECT_FALSE(view_menu().conviewd);
  EXPECT_FALSE(panel().conview);
  EXPECT_EQ(take_log(), std::vector<std::string>{"in if"});
}

TEST_F(Panels, TapOnEmptySpaceClosesBothMenus) {
  m.press_button("Canvas/Toolbar/Views");
  m.press_button("Canvas/Toolbar/Layers");
  // Opening the layer menu does not close the view menu. Both must be open before the tap, or the
  // closed flags below would prove nothing.
  ASSERT_TRUE(view_menu().conviewd && layer_menu().conviewd);
  m.tap_empty();
  EXPECT_FALSE(view_menu().conviewd);
  EXPECT_FALSE(layer_menu().conviewd);
}

TEST_F(Panels, BackgroundToggleSwitchesColourAndIcons) {
  auto& eye = m.cam();
  auto& dark_icon = m.get("Canvas/Toolbar/Background/Main3d_icon");
  auto& light_icon = m.get("Canvas/Toolbar/Background/Mainanimation_icon");
  EXPECT_TRUE(dark_icon.active_self());
  EXPECT_FALSE(light_icon.active_self());

  m.press_button("Canvas/Toolbar/Background");
  EXPECT_TRUE(m.get<background>("Canvas/Toolbar/Background").backchange);
  EXPECT_EQ(eye.background_color, color::white());
  EXPECT_FALSE(dark_icon.active_self());
  EXPECT_TRUE(light_icon.active_self());

  m.press_button("Canvas/Toolbar/Background");
  EXPECT_FALSE(m.get<background>("Canvas/Toolbar/Background").backchange);
  // The second press must bring back the starting colour, compared here through to32 as whole
  // channel values.
  EXPECT_EQ(eye.background_color.to32(), (color32{30, 50, 70, 255}));
  EXPECT_TRUE(dark_icon.active_self());
  EXPECT_FALSE(light_icon.active_self());
}

TEST_F(Panels, LabelSetsFollowTheBackgroundFromTheNextFrame) {
  auto& black = m.get("Canvas/Labels Black");
  auto& white = m.get("Canvas/Labels White");
  auto& plain = m.get("Canvas/Hint");
  auto& button_image = m.get<image>("Canvas/Toolbar/Labels");
  // The label sets change only when a frame runs, while the button's tint changes with the press.
  // That is why the tint is checked before this call and the sets after it.
  auto frame = [&] { run_frames(m.e, 1); };

  m.press_button("Canvas/Toolbar/Labels");
  EXPECT_EQ(button_image.color, (color{0, 150, 255, 255}));
  frame();
  EXPECT_FALSE(black.active_self());
  // The background starts dark, so the white set shows. Once the background is switched to white
  // the black set takes over, and with labels off the plain hint returns.
  EXPECT_TRUE(white.active_self());
  EXPECT_FALSE(plain.active_self());

  m.press_button("Canvas/Toolbar/Background");
  frame();
  EXPECT_TRUE(black.active_self());
  EXPECT_FALSE(white.active_self());

  m.press_button("Canvas/Toolbar/Labels");
  EXPECT_EQ(button_image.color, color::white());
  frame();
  EXPECT_FALSE(black.active_self());
  EXPECT_FALSE(white.active_self());
  EXPECT_TRUE(plain.active_self());
}

TEST_F(Panels, LabelsButtonIsRefusedWhileHelpOrSearchIsOpen) {
  for (const char* blocker : {"helppanel", "Search"}) {
    SCOPED_TRACE(blocker);
    auto& o = m.s().create(blocker);
    m.press_button("Canvas/Toolbar/Labels");
    EXPECT_FALSE(m.get<Label_script>("Canvas/Toolbar/Labels").conviewd);
    EXPECT_EQ(m.get<image>("Canvas/Toolbar/Labels").color, color::white());
    // If the first blocker stayed in the scene, the second row would pass without its own blocker
    // having any effect.
    m.s().destroy(o);
    run_frames(m.e, 1);
  }
}

TEST_F(Panels, DescriptionReturnsToItsRestHeight) {
  struct reset_case {
    const char* what;
    std::function<void(model_scene&)> reset;
  };
  const reset_case cases[] = {
      {"controller", [](model_scene& s) { s.game().inforeset(); }},
      {"info panel", [](model_scene& s) { s.get<conhide>(info).resetinfo(); }},
      {"content reset", [](model_scene& s) {
         // The test adds this component itself, so dr_Content has to be set by hand before
         // resetinfo can find what to move.
         auto* c = s.get("Game").add_component<contentinfore>();
         c->dr_Content = &s.get("Canvas/infopananimation/Scroll/Content");
         c->resetinfo();
       }}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto& t = m.get("Canvas/infopananimation/Scroll/Content").transform();
    // Moved away again for each row, so one row's reset cannot satisfy the next. Only y may
    // change: from {12, 340, 3} the reset must keep x 12 and z 3 and bring y back to about -0.102.
    t.set_position({12, 340, 3});
    c.reset(m);
    vec3 p = t.position();
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_NEAR(p.y, -0.1023223f, 1e-4);
    EXPECT_FLOAT_EQ(p.z, 3);
  }
}

TEST_F(Panels, PartTapClosesTheViewMenuThroughTheCanvasSwitches) {
  m.press_button("Canvas/Toolbar/Views");
  auto& switches = m.get<Animation_scr>("Canvas");
  switches.knowobjlevlhide();
  EXPECT_FALSE(view_menu().conviewd);
  // knowobjlevlhide lowers the menu's own slide flag as well as the shade's, which
  // hidek_forinfoclick does not.
  EXPECT_FALSE(m.flag(views, "back"));
  EXPECT_FALSE(m.flag(shade, "back"));
}

TEST_F(Panels, CanvasSwitchesFadeThePanelAndFlipTheMenuIcons) {
  auto& switches = m.get<Animation_scr>("Canvas");
  auto& group = m.get<canvas_group>(info);
  switches.infopanhide();
  EXPECT_EQ(group.alpha, 0);
  switches.infopanshow();
  EXPECT_EQ(group.alpha, 1);

  // With no menu open, cheak raises the flag on both toolbar icons.
  switches.cheak();
  EXPECT_TRUE(m.flag("Canvas/Toolbar/Views/Icon", "back"));
  EXPECT_TRUE(m.flag("Canvas/Toolbar/Layers/Icon", "back"));

  m.press_button("Canvas/Toolbar/Views");
  switches.viewclickflip();
  EXPECT_FALSE(m.flag(views, "back"));
  // infopanshow left alpha at 1, so the 0 comes from the steps after it.
  EXPECT_EQ(group.alpha, 0);
}

// The counterpart of the check above: an open view menu keeps cheak from raising either icon's
// flag, the layer icon's included. It does not use the fixture, so it has to settle its scene
// itself.
TEST(PanelsWithoutMenuOpen, CheakLeavesTheFlipsWhileTheViewMenuIsOpen) {
  model_scene m;
  m.settle();
  m.press_button("Canvas/Toolbar/Views");
  m.get<Animation_scr>("Canvas").cheak();
  EXPECT_FALSE(m.flag("Canvas/Toolbar/Views/Icon", "back"));
  EXPECT_FALSE(m.flag("Canvas/Toolbar/Layers/Icon", "back"));
}

}  // namespace
}  // namespace bq::test

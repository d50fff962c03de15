/*
 * Drives the view panel, its toggle button and the side menus through direct calls and checks the
 * state they share: the slide flag, the router's cut, the section objects, the camera pivot and
 * panel_on_screen. Choosing a view puts the panel away and leaves the button marked clicked.
 * Clicking the button again brings the panel back, unless another panel holds the screen. Each
 * test starts from a freshly settled scene with the panel showing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/layermenu_script.h"
#include "model/viewpanhide.h"
#include "platform/ui/image.h"
#include "tests/explorers/explorer_scene.h"
#include "views/View_select.h"
#include "views/viewscript.h"

namespace bq {
namespace {

// The digestive scene's view panel on "Views_select", its menu button on
// "Canvas", five cross-section objects, the regions the views show, the body,
// the camera rig with two pivots and the side menus.
class ViewPanel : public testing::Test, public test::scene_driver {
 protected:
  // The screen size is set before settling, so those frames already run at 540 x 960.
  ViewPanel() : scene_driver(test::explorer_fixtures / "view_panel.json") {
    e.screen = {540, 960};
    settle();
  }

  View_select& panel() { return get<View_select>("Views_select"); }
  viewscript& button() { return get<viewscript>("Canvas"); }
  layermenu_script& layers() { return get<layermenu_script>("layerSideMenuInOut"); }
  color tint() { return get<image>("Canvas/ViewButton").color; }
  // Position i holds the state of "Cut" + i, so the result compares directly with a vector indexed
  // by vid.
  std::vector<bool> cuts_shown() {
    std::vector<bool> shown;
    for (int i = 0; i < 5; ++i) shown.push_back(get("Cut" + std::to_string(i)).active_self());
    return shown;
  }
  // Gives an empty name when the orbit has no target, so a missing pivot fails the comparison and
  // is not dereferenced.
  std::string pivot() { return orbit().target ? orbit().target->object().name : ""; }
};

TEST_F(ViewPanel, TheSceneStartsWithThePanelOnScreen) {
  EXPECT_TRUE(flag("Views_select", "SlideOut"));
  EXPECT_FALSE(button().clicked);
  EXPECT_EQ(tint(), (color{0, 150, 255, 255}));
}

// Colon and stomach share section 0, so the section alone does not tell them apart. The pivot
// column does: the stomach view alone moves the pivot, hides the body and starts a flight.
TEST_F(ViewPanel, EachOrganViewShowsItsSectionAndResetsItsRegion) {
  const struct {
    void (View_select::*view)();
    int vid;
    const char* region;
    const char* title;
    const char* pivot;
  } cases[] = {
      {&View_select::colon_f, 0, "Colon", "Colon", "transform_skeletontarget"},
      {&View_select::liver_crossf, 1, "Liver Cut", "Liver Cut", "transform_skeletontarget"},
      {&View_select::pancer_F, 2, "Pencrease", "Pencrease", "transform_skeletontarget"},
      {&View_select::smallvillif, 4, "Villi", "Villi", "transform_skeletontarget"},
      {&View_select::Stomach__img_Stomach_F, 0, "Stomach_", "Stomach", "Pivot stomach"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.region);
    // Puts the shared state back before each row, mostly to the opposite of what is expected
    // afterwards. clicked goes in false and must come out true; both conviewd flags go in true and
    // must come out false. Without this a row could pass on what the previous one left.
    orbit().target = &get("transform_skeletontarget").transform();
    button().clicked = false;
    layers().conviewd = true;
    get<viewpanhide>("SideMenuInOut").conviewd = true;
    get("Body").set_active(true);
    game().viweclickon = false;
    (panel().*c.view)();
    // Exactly one section may show: vid 4 expects {false, false, false, false, true}.
    std::vector<bool> shown(5, false);
    shown[std::size_t(c.vid)] = true;
    EXPECT_EQ(cuts_shown(), shown);
    EXPECT_EQ(panel().vid, c.vid);
    EXPECT_EQ(router().cut, c.region);
    EXPECT_EQ(text("Canvas/panentnametxt"), c.title);
    EXPECT_FALSE(flag("Views_select", "SlideOut"));
    EXPECT_TRUE(button().clicked);
    EXPECT_FALSE(layers().conviewd);
    EXPECT_FALSE(get<viewpanhide>("SideMenuInOut").conviewd);
    EXPECT_TRUE(game().viweclickon);
    EXPECT_FALSE(game().panel_on_screen);
    EXPECT_TRUE(get("Skeleton3d").active_self());
    EXPECT_EQ(pivot(), c.pivot);
    // One side has to be a std::string, since comparing two const char* would compare addresses
    // and not the text.
    EXPECT_EQ(get("Body").active_self(), c.pivot != std::string("Pivot stomach"));
    EXPECT_EQ(get<SmoothOrbitViewchanger12>("G_isolet (1)").moving,
              c.pivot == std::string("Pivot stomach"));
    settle();
  }
}

TEST_F(ViewPanel, TheColonViewRestoresTheRegionsParts) {
  EXPECT_EQ(material_of("Colon/Mucosa"), "Select");
  panel().colon_f();
  EXPECT_EQ(material_of("Colon/Mucosa"), "Mucosa");
}

TEST_F(ViewPanel, TheWholeSystemViewMovesTheCameraAndRoutesTapsToTheModel) {
  // Seeds a region and hides the body, so the empty cut and the visible body below have to come
  // from the call.
  router().cut = "Colon";
  get("Body").set_active(false);
  panel().G_colorf();
  EXPECT_EQ(router().cut, "");
  EXPECT_EQ(pivot(), "Pivot whole");
  EXPECT_TRUE(get<SmoothOrbitViewchanger12>("G_isolet").moving);
  EXPECT_EQ(text("Canvas/panentnametxt"), "Digestive System");
  EXPECT_EQ(cuts_shown(), (std::vector<bool>{false, true, false, false, false}));
  EXPECT_TRUE(get("Body").active_self());
  EXPECT_TRUE(get("Male").active_self());
  EXPECT_FALSE(flag("Views_select", "SlideOut"));
  EXPECT_TRUE(game().viweclickon);
}

// The title serves as a marker. It is overwritten by hand, so if "Colon" survives the second call,
// that call did nothing; once viewselectdouble() has re-armed the view, the title is written
// again.
TEST_F(ViewPanel, TheWholeSystemViewActsOnceUntilReArmed) {
  panel().G_colorf();
  text_label& title = get<text_label>("Canvas/panentnametxt");
  title.text = "Colon";
  panel().G_colorf();
  EXPECT_EQ(title.text, "Colon");
  panel().viewselectdouble();
  panel().G_colorf();
  EXPECT_EQ(title.text, "Digestive System");
}

// clicked is true while the panel is away, so the first click on a fresh scene hides it and the
// second brings it back. The skeleton is shown only in between.
TEST_F(ViewPanel, TheButtonTogglesThePanel) {
  button().click_();
  EXPECT_TRUE(button().clicked);
  EXPECT_FALSE(flag("Views_select", "SlideOut"));
  EXPECT_EQ(tint(), (color{1, 1, 1, 1}));
  EXPECT_TRUE(get("Skeleton3d").active_self());
  EXPECT_TRUE(flag("home", "back"));

  button().click_();
  EXPECT_FALSE(button().clicked);
  EXPECT_TRUE(flag("Views_select", "SlideOut"));
  EXPECT_EQ(tint(), (color{0, 150, 255, 255}));
  EXPECT_FALSE(get("Skeleton3d").active_self());
  EXPECT_TRUE(game().panel_on_screen);
}

TEST_F(ViewPanel, TheButtonLeavesThePanelAwayWhileAnotherPanelHoldsTheScreen) {
  button().click_();
  // Raised by hand to stand for another panel. The click that would reopen this one must then
  // leave clicked, the slide flag and the skeleton as they were.
  game().panel_on_screen = true;
  button().click_();
  EXPECT_TRUE(button().clicked);
  EXPECT_FALSE(flag("Views_select", "SlideOut"));
  EXPECT_TRUE(get("Skeleton3d").active_self());
}

// Running with the menu both closed and open tells closing from toggling: a toggle would pass for
// the open menu but open the closed one.
TEST_F(ViewPanel, ClosingThePanelClosesOnlyAnOpenLayerMenu) {
  for (bool open : {false, true}) {
    SCOPED_TRACE(open);
    layers().conviewd = open;
    button().clicked = false;
    button().click_();
    EXPECT_FALSE(layers().conviewd);
    // Sets the menu up again because click_() has just closed it, and search_click_hide() needs
    // its own case.
    layers().conviewd = open;
    button().search_click_hide();
    EXPECT_FALSE(layers().conviewd);
    // This way of closing leaves the blue tint although clicked is true, whereas click_() turns
    // the button white when it puts the panel away.
    EXPECT_EQ(tint(), (color{0, 150, 255, 255}));
    EXPECT_TRUE(button().clicked);
  }
}

}  // namespace
}  // namespace bq

/*
 * Exercises the help toggle on "Game" and the overlay picture that can close it, by calling their
 * methods directly on the panel scene. Opening or closing shows in several places at once: the
 * overlay's active flag, the toggle's `clicked`, the controller's `panel_on_screen` and the tint
 * of "Canvas/Help". The tests check these together, so a change to one effect has to keep the
 * others in step.
 */
#include <gtest/gtest.h>

#include "model/background.h"
#include "model/layermenu_script.h"
#include "platform/scene/lookup_trace.h"
#include "tests/views_panels/panel_scene.h"
#include "views/helpimgauto.h"
#include "views/helpscript.h"

namespace bq {
namespace {

const color closed_tint{0.5f, 0.5f, 0.5f, 1};
// The button's tint after click_() has opened the overlay; touchexit() opens it with another one,
// which it also leaves in `sel`.
const color content_open_tint{1, 0, 0, 1};

class Help : public testing::Test, public test::panel_scene {
 protected:
  helpscript& help() { return get<helpscript>("Game"); }
  bool overlay_open() { return get("Canvas/helppanel").active_self(); }
};

TEST_F(Help, TheButtonOpensTheOverlayAndClosesItAgain) {
  // `clicked` reads the other way round: true while the overlay is shut, false while it is open.
  EXPECT_TRUE(help().clicked);
  open_menus();
  help().click_();
  expect_menus_closed();
  EXPECT_TRUE(overlay_open());
  EXPECT_FALSE(help().clicked);
  EXPECT_TRUE(game().panel_on_screen);
  EXPECT_EQ(tint("Canvas/Help"), content_open_tint);
  EXPECT_FALSE(get("Canvas/Floating").active_self());

  help().click_();
  EXPECT_FALSE(overlay_open());
  EXPECT_TRUE(help().clicked);
  EXPECT_FALSE(game().panel_on_screen);
  EXPECT_EQ(tint("Canvas/Help"), closed_tint);
  EXPECT_TRUE(get("Canvas/Floating").active_self());
}

TEST_F(Help, WhileAnotherPanelHoldsTheScreenOnlyTheMenusClose) {
  game().panel_on_screen = true;
  open_menus();
  auto& layers = get<layermenu_script>("layerSideMenuInOut");
  layers.conviewd = true;
  help().click_();
  expect_menus_closed();
  EXPECT_FALSE(layers.conviewd);
  EXPECT_FALSE(overlay_open());
  // A refused click leaves `clicked` true, so the toggle does not take itself for open.
  EXPECT_TRUE(help().clicked);
  EXPECT_TRUE(game().panel_on_screen);
  EXPECT_TRUE(get("Canvas/Floating").active_self());
}

TEST_F(Help, ATouchOnAClosedOverlayOpensItInTheBrightTint) {
  help().touchexit();
  EXPECT_TRUE(overlay_open());
  EXPECT_EQ(help().sel, (color{0, 255, 255, 255}));
  EXPECT_EQ(tint("Canvas/Help"), (color{0, 255, 255, 255}));
  EXPECT_TRUE(game().panel_on_screen);
}

TEST_F(Help, ClosingFreesTheScreenWhoeverHeldIt) {
  help().click_();
  // Another panel marks the screen as its own while the overlay is open.
  game().panel_on_screenin();
  // touchexit() toggles too: it opens a shut overlay, and here it shuts the open one.
  help().touchexit();
  EXPECT_FALSE(overlay_open());
  EXPECT_FALSE(game().panel_on_screen);
  EXPECT_EQ(tint("Canvas/Help"), closed_tint);
}

TEST_F(Help, ThePictureFollowsTheBackgroundAndClosesTheOverlay) {
  help().click_();
  e.step(test::frame_time);
  auto& picture = get<image>("Canvas/helppanel/Picture");
  ASSERT_TRUE(picture.sprite);
  EXPECT_EQ(picture.sprite->name, "HelpLight");
  get<background>("Background").backchange = true;
  e.step(test::frame_time);
  EXPECT_EQ(picture.sprite->name, "HelpDark");
  get<background>("Background").backchange = false;
  e.step(test::frame_time);
  EXPECT_EQ(picture.sprite->name, "HelpLight");

  get<helpimgauto>("Canvas/helppanel/Picture").exit();
  EXPECT_FALSE(get("Canvas/helppanel/Picture").active_self());
  EXPECT_FALSE(overlay_open());
  EXPECT_FALSE(game().panel_on_screen);
}

TEST_F(Help, ThePictureWithoutItsHelpToggleStaysOpen) {
  help().click_();
  e.step(test::frame_time);
  get("Game").set_active(false);
  // Emptied right before exit(), because the comparison below expects exactly one entry and
  // earlier lookups would add to it. With "Game" inactive, exit() fails to find the toggle and
  // gives up before it hides the picture.
  stop_trace().clear();
  get<helpimgauto>("Canvas/helppanel/Picture").exit();
  EXPECT_TRUE(get("Canvas/helppanel/Picture").active_self());
  EXPECT_TRUE(overlay_open());
  EXPECT_EQ(stop_trace().take(),
            (std::vector<missing_lookup>{{"helpimgauto", "exit", "Game", "helpscript"}}));
}

}  // namespace
}  // namespace bq

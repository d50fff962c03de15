// The scene controller's start state, resets and small operations, and the
// group component of the layers.
#include <gtest/gtest.h>

#include "model/childActive.h"
#include "model/conhide.h"
#include "navigation/SmoothOrbitViewchanger.h"
#include "navigation/SmoothOrbitViewchanger12.h"
#include "platform/default_services.h"
#include "platform/physics/mesh_collider.h"
#include "tests/support/model_scene.h"

namespace bq::test {
namespace {

// Runs a single frame instead of settling, so the start hooks have run but the opening flight is
// still in progress.
TEST(Controller, StartFliesToTheOpeningViewAndClearsTheState) {
  model_scene m;
  m.e.step(frame_time);
  auto& game = m.game();
  auto& opening = m.get<SmoothOrbitViewchanger12>("G_isolet (1)");
  EXPECT_TRUE(opening.moving);
  // The start hook clears the hold the view change set, so parts take presses at once.
  EXPECT_FALSE(game.smothzoom);
  EXPECT_EQ(game.colorsele, (color{0, 150, 255, 255}));
  EXPECT_EQ(game.myColor, (color{0, 150, 255, 255}));
  EXPECT_TRUE(game.cheakAnimationor3d);
  EXPECT_TRUE(game.fadeotheroption);
  EXPECT_TRUE(game.hideotheroptionchk);
  EXPECT_TRUE(game.fadeotheroptionchk);
  EXPECT_TRUE(game.destroyOnFaded);
  EXPECT_FALSE(game.selectedobj);
  EXPECT_FALSE(game.panel_on_screen);
  EXPECT_EQ(game.objectname, "");
  EXPECT_TRUE(m.flag("Canvas/infopananimation/Close", "back"));
  // The opening view takes 1.5 s.
  run_seconds(m.e, 1.45);
  // The two checks bracket the landing: still moving after the first frame and 1.45 s, at rest
  // once another 0.1 s takes the total past 1.5 s.
  EXPECT_TRUE(opening.moving);
  run_seconds(m.e, 0.1);
  EXPECT_FALSE(opening.moving);
}

// Leaves three parts in different states, the heart selected, the stomach hidden and the liver
// faded, so each test can show which of them its reset puts back and which it leaves.
class Resets : public ::testing::Test {
 protected:
  void SetUp() override {
    // Settles first so the opening flight is over; a moving flag seen later then belongs to the
    // reset.
    m.settle();
    m.tap_part("Heart");
    // What the commands leave behind: a hidden part, a faded one, styled labels.
    auto& stomach = m.part("Stomach");
    // Hiding is spread over four places: the state number, ACTIVE, the object and its collider. A
    // reset that misses one leaves the part half hidden, so the tests check them separately.
    stomach.knmaterial = 3;
    stomach.ACTIVE = false;
    m.get("Stomach").set_active(false);
    m.get<mesh_collider>("Stomach").enabled = false;
    m.part("Liver").knmaterial = 1;
    // The material index matches the state number set above, as state 1 shows materials[1].
    m.renderer("Liver").set_shared_material(m.part("Liver").materials[1]);
    for (auto* path : {"Xray", "Hide", "Xray Others", "Hide Others", "Isolate"}) {
      auto& l = m.get<text_label>(std::string("Canvas/infopananimation/") + path + "/Label");
      l.color = m.game().colorsele;
      l.font = m.game().fontsele;
    }
    m.game().iso_click = true;
  }
  // True only if colour and font are both off, so a reset that changes the colour alone does not
  // count.
  bool off_style(const char* path) {
    auto& l = m.get<text_label>(std::string("Canvas/infopananimation/") + path + "/Label");
    return l.color == m.game().colordesele && l.font == m.game().fontdesele;
  }
  model_scene m;
};

TEST_F(Resets, RefreshReturnsEveryPartAndMovesTheCameraHome) {
  m.game().refresh();
  // The heart is in the list because it was selected: it has to lose the highlight and get back
  // the material that bears its own name.
  for (auto* name : {"Stomach", "Liver", "Heart"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(m.get(name).active_self());
    EXPECT_TRUE(m.get<mesh_collider>(name).enabled);
    EXPECT_EQ(m.material_of(name), name);
    EXPECT_TRUE(m.part(name).ACTIVE);
    EXPECT_EQ(m.part(name).knmaterial, 0);
  }
  for (auto* label : {"Xray", "Hide", "Xray Others", "Hide Others", "Isolate"})
    EXPECT_TRUE(off_style(label)) << label;
  EXPECT_FALSE(m.game().selectedobj);
  EXPECT_FALSE(m.game().iso_click);
  EXPECT_EQ(m.game().objectname, "");
  // "G_isolet" is the home view. "G_isolet (1)" serves both the opening and the stomach view, so
  // both are checked to tell which flight began.
  EXPECT_TRUE(m.get<SmoothOrbitViewchanger12>("G_isolet").moving);
  EXPECT_FALSE(m.get<SmoothOrbitViewchanger12>("G_isolet (1)").moving);
}

TEST_F(Resets, RefreshWithTheStomachSectionOpenFliesToTheStomachView) {
  // An empty object with this name is enough; its presence alone makes refresh() pick the stomach
  // view.
  m.s().create("Stomach_");
  m.game().refresh();
  EXPECT_TRUE(m.get<SmoothOrbitViewchanger12>("G_isolet (1)").moving);
  EXPECT_FALSE(m.get<SmoothOrbitViewchanger12>("G_isolet").moving);
}

// Restores parts and selection as refresh() does, but starts no flight, so smothzoom stays down as
// well.
TEST_F(Resets, RefreshSearchResetsWithoutMovingTheCamera) {
  m.game().refreshsearch();
  EXPECT_TRUE(m.get("Stomach").active_self());
  EXPECT_EQ(m.part("Liver").knmaterial, 0);
  EXPECT_FALSE(m.game().selectedobj);
  EXPECT_FALSE(m.get<SmoothOrbitViewchanger12>("G_isolet").moving);
  EXPECT_FALSE(m.game().smothzoom);
}

// Afterwards the stomach's state, ACTIVE and collider say it is shown while its object is still
// inactive, so showing it remains a separate step. selectedobj also stays true beside an empty
// objectname, so neither can stand in for the other.
TEST_F(Resets, SearchResetLeavesHiddenPartsInactiveAndTheSelectionFlag) {
  m.game().refresh_for_search();
  EXPECT_FALSE(m.get("Stomach").active_self());
  EXPECT_EQ(m.part("Stomach").knmaterial, 0);
  EXPECT_TRUE(m.part("Stomach").ACTIVE);
  EXPECT_TRUE(m.get<mesh_collider>("Stomach").enabled);
  EXPECT_EQ(m.material_of("Liver"), "Liver");
  EXPECT_TRUE(m.game().selectedobj);
  EXPECT_EQ(m.game().objectname, "");
  // Colours only: the fonts keep their style.
  auto& xray = m.get<text_label>("Canvas/infopananimation/Xray/Label");
  EXPECT_EQ(xray.color, m.game().colordesele);
  EXPECT_EQ(xray.font, m.game().fontsele);
}

// The narrowest of the resets: it clears the isolate label and iso_click, while the Xray label
// keeps its style and the stomach stays hidden.
TEST_F(Resets, ResetTurnsTheIsolateLabelOff) {
  m.game().reset();
  EXPECT_TRUE(off_style("Isolate"));
  EXPECT_FALSE(m.game().iso_click);
  EXPECT_FALSE(off_style("Xray"));
  EXPECT_FALSE(m.get("Stomach").active_self());
}

TEST(Controller, SmallOperations) {
  model_scene m;
  m.settle();
  auto& game = m.game();
  game.panel_on_screenin();
  EXPECT_TRUE(game.Get_panel_on_screen());
  game.panel_on_screenout();
  EXPECT_FALSE(game.Get_panel_on_screen());

  auto& loading = m.e.defaults().scenes;
  game.home();
  ASSERT_FALSE(loading.requests().empty());
  // home() shows up as a request in the loading service, and the latest request is the one that
  // counts.
  EXPECT_EQ(loading.requests().back(), "reload");
}

TEST(Groups, ShowHideAndFlyToTheGroup) {
  model_scene m;
  m.settle();
  auto& group = m.get<childActive>("Digestive System");
  EXPECT_EQ(group.myColor, (color{0, 150, 255, 255}));
  group.DeActivechild();
  EXPECT_FALSE(m.get("Stomach").active_self());
  EXPECT_FALSE(m.get("Liver").active_self());
  // The heart lies outside this group, so it shows that hiding stops at the group's own parts.
  EXPECT_TRUE(m.get("Heart").active_self());

  group.Activechild();
  EXPECT_TRUE(m.get("Stomach").active_self());
  EXPECT_TRUE(m.get("Liver").active_self());
  // Activechild() shows the parts and also starts the flight to the group's view.
  EXPECT_TRUE(m.get<SmoothOrbitViewchanger>("Digestive System").moving);

  group.DeActivechild();
  // Empties the log, so the comparison below sees only what Activeall() writes.
  take_log();
  group.Activeall();
  EXPECT_TRUE(m.get("Stomach").active_self());
  EXPECT_EQ(take_log(), std::vector<std::string>{"ok in fadechild"});
  // None of them touches states or materials.
  EXPECT_EQ(m.part("Stomach").knmaterial, 0);
  EXPECT_EQ(m.material_of("Stomach"), "Stomach");
}

}  // namespace
}  // namespace bq::test

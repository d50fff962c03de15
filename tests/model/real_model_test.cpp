// The shipped model scene with the generated body: every part is known to the
// controller and tappable, and the details panel shows the tapped organ.
#include <gtest/gtest.h>

#include <set>

#include "model/layermenu_script.h"
#include "model/viewpanhide.h"
#include "navigation/SmoothOrbitViewchanger.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "tests/support/model_scene.h"

namespace bq::test {
namespace {

class RealModel : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!body_generated()) GTEST_FAIL() << no_generated_body;
  }
  void SetUp() override { m.settle(); }
  model_scene m{model_scene::body::generated};
};

TEST_F(RealModel, TheControllerKnowsEveryPartOnce) {
  std::set<std::string> brain, parts;
  for (auto& o : m.game().Brain) {
    ASSERT_TRUE(o);
    // insert reports false for a name already in the set, which is how a part listed twice shows
    // up.
    EXPECT_TRUE(brain.insert(o->name).second) << "twice: " << o->name;
  }
  for (auto* p : m.s().components_of<knowobjects>()) {
    parts.insert(p->object().name);
    SCOPED_TRACE(p->object().name);
    // Index 0 is the part's own look, restored on deselection, and index 1 is its X-ray look, so
    // code that switches between them needs at least two entries.
    EXPECT_GE(p->materials.size(), 2u);
    EXPECT_FALSE(p->objectinfo.empty());
    EXPECT_TRUE(p->parentobject);
    EXPECT_TRUE(p->dr_game && p->dr_CameraSystem && p->dr_Content && p->parntname);
    EXPECT_NE(p->object().get_component<mesh_collider>(), nullptr);
    EXPECT_NE(p->object().get_component<SmoothOrbitViewchanger>(), nullptr);
  }
  // Equal sets prove both directions: no part is missing from the controller's list, and no entry
  // in the list lacks a part.
  EXPECT_EQ(brain, parts);
}

TEST_F(RealModel, TheBodyTurnsWithoutEnd) {
  EXPECT_EQ(m.orbit().xMinLimit, 0);
  EXPECT_EQ(m.orbit().xMaxLimit, 0);
  EXPECT_TRUE(m.cam().orthographic);
  EXPECT_EQ(m.cam().background_color.to32(), (color32{30, 50, 70, 255}));
}

TEST_F(RealModel, TapOnTheStomachShowsItsDetailsAndASecondTapClearsThem) {
  m.tap_part("Stomach");
  auto& stomach = m.part("Stomach");
  EXPECT_EQ(m.game().objectname, "Stomach");
  EXPECT_EQ(m.material_of("Stomach"), "Select_material");
  EXPECT_EQ(m.text("Canvas/infopananimation/Objectname"), "Stomach");
  EXPECT_EQ(m.text("Canvas/infopananimation/Scroll/Content"), stomach.objectinfo[0]);
  EXPECT_EQ(m.text("Canvas/infopananimation/Parentname"), stomach.parentobject->name);

  m.tap_part("Stomach");
  EXPECT_FALSE(m.game().selectedobj);
  EXPECT_EQ(m.material_of("Stomach"), stomach.materials[0]->name);
  EXPECT_EQ(m.text("Canvas/infopananimation/Scroll/Content"), knowobjects::default_description);
}

TEST_F(RealModel, DoubleTapFliesToThePart) {
  m.in.double_tap(m.screen_of("Stomach"), 0.2);
  // play ends one frame after the input does, so the flight is still under way at the next checks.
  // tap_part would add another half second.
  m.play();
  EXPECT_EQ(m.game().objectname, "Stomach");
  EXPECT_TRUE(m.get<SmoothOrbitViewchanger>("Stomach").moving);
  run_seconds(m.e, 1.2);
  EXPECT_FALSE(m.get<SmoothOrbitViewchanger>("Stomach").moving);
  EXPECT_TRUE(m.orbit().useable);
}

TEST_F(RealModel, NothingIsSelectedWhileTheDrawingOverlayIsOpen) {
  // The presence of an object with this name is enough to block selection; it needs no component.
  m.s().create("drawingpanel");
  m.tap_part("Stomach");
  EXPECT_FALSE(m.game().selectedobj);
  EXPECT_EQ(m.material_of("Stomach"), m.part("Stomach").materials[0]->name);
}

TEST_F(RealModel, APartUnderTheOpenViewMenuTakesNoPress) {
  m.press_button("Canvas/Toolbar/Views");
  run_seconds(m.e, 0.5);
  // A point of the body behind the menu.
  std::optional<vec2> behind;
  // Tries up to 30 points, from x 40 to 620 at one height, and keeps the first that both hits the
  // body and lies under the UI. No fixed spot is assumed on a generated body, and finding none
  // fails the test instead of tapping nowhere.
  for (float x = 40; x < 640 && !behind; x += 20) {
    vec2 p{x, 1170};
    if (m.e.physics().raycast(m.cam().screen_point_to_ray(p)) && m.e.ui().is_point_over_ui(p))
      behind = p;
  }
  ASSERT_TRUE(behind);
  m.in.tap(*behind);
  m.play();
  // The router never recorded a press on a part, so the press was dropped before the controller
  // could see it.
  EXPECT_FALSE(m.router().objclickcalltoknow);
  EXPECT_FALSE(m.game().selectedobj);
  EXPECT_TRUE(m.get<viewpanhide>("Canvas/SideMenuInOut").conviewd);
}

TEST_F(RealModel, TheLayerMenuOpensOverTheBody) {
  m.press_button("Canvas/Toolbar/Layers");
  EXPECT_TRUE(m.get<layermenu_script>("Canvas/layerSideMenuInOut").conviewd);
  run_seconds(m.e, 0.5);
  EXPECT_EQ(m.get<rect_transform>("Canvas/layerSideMenuInOut").anchored_position(), (vec2{0, -90}));
}

}  // namespace
}  // namespace bq::test

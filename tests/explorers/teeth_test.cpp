/*
 * Checks the teeth set, where the press itself selects and the lift plays no part, unlike the
 * regions that wait for a hand-off from the router. A press on another tooth moves the selection;
 * a press on the selected one releases it and flies the camera to it. The script_teeth_cutmain on
 * TEETH_CUT holds the selection, and the labels, materials and speech calls show its effects.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/explorers/explorer_scene.h"
#include "views/script_teeth_cutmain.h"

namespace bq {
namespace {

using test::frame_time;

class Teeth : public testing::Test, public test::explorer_scene {
 protected:
  void SetUp() override { show("TEETH_CUT"); }
  script_teeth_cutmain& holder() { return get<script_teeth_cutmain>("TEETH_CUT"); }
  bool flying(const std::string& path) { return get<SmoothOrbitViewchanger>(path).moving; }
};

// Uses its own scene, because the Teeth fixture shows the set and lets the opening flight end
// before a test begins.
TEST(TeethStart, ShowingTheSetFliesTheCameraToItsView) {
  test::explorer_scene scene;
  auto& view = scene.get<SmoothOrbitViewchanger>("TEETH_CUT");
  ASSERT_FALSE(view.moving);
  scene.get("TEETH_CUT").set_active(true);
  scene.e.step(frame_time);
  EXPECT_TRUE(view.moving);
}

// The finger is still down when the checks run, so one frame after the press is enough.
TEST_F(Teeth, APressSelectsTheToothAtOnce) {
  in.finger_down(0, screen_of("TEETH_CUT/Incisor"));
  e.step(frame_time);
  EXPECT_EQ(holder().objeselected, "Incisor");
  EXPECT_EQ(material_of("TEETH_CUT/Incisor"), "Select");
  EXPECT_EQ(text("Canvas/Objectname"), "Incisor");
  EXPECT_EQ(text("Canvas/Content"), "Cuts food.");
  // Teeth leave the router and the view title alone.
  EXPECT_FALSE(router().objclickcalltoknow);
  EXPECT_EQ(text("Canvas/panentnametxt"), "");
}

// The tooth is selected before the finger moves, so turning into a drag does not undo it.
TEST_F(Teeth, ADragThatStartsOnAToothSelectsIt) {
  vec2 from = screen_of("TEETH_CUT/Molar");
  in.drag(from, from + vec2{150, 0}, 0.3);
  play();
  EXPECT_EQ(holder().objeselected, "Molar");
  EXPECT_EQ(material_of("TEETH_CUT/Molar"), "Select");
}

TEST_F(Teeth, APressOnAnotherToothMovesTheSelection) {
  tap("TEETH_CUT/Incisor");
  tap("TEETH_CUT/Molar");
  EXPECT_EQ(holder().objeselected, "Molar");
  EXPECT_EQ(material_of("TEETH_CUT/Incisor"), "Enamel");
  EXPECT_EQ(material_of("TEETH_CUT/Molar"), "Select");
  // The camera flies on a repeated press, not when the selection moves to another tooth.
  EXPECT_FALSE(flying("TEETH_CUT/Molar"));
}

TEST_F(Teeth, APressOnTheSelectedToothReleasesItAndFliesToIt) {
  tap("TEETH_CUT/Incisor");
  in.finger_down(0, screen_of("TEETH_CUT/Incisor"));
  e.step(frame_time);
  EXPECT_EQ(holder().objeselected, "xyz");
  EXPECT_EQ(material_of("TEETH_CUT/Incisor"), "Enamel");
  EXPECT_TRUE(flying("TEETH_CUT/Incisor"));
  // The labels keep the released tooth.
  EXPECT_EQ(text("Canvas/Objectname"), "Incisor");
}

TEST_F(Teeth, APressOverTheUiIsIgnored) {
  tap("TEETH_CUT/Incisor");
  get("Canvas/Blocker").set_active(true);
  // The panel covers the point over Molar, so the earlier selection, its material and the label
  // must all survive.
  in.finger_down(0, screen_of("TEETH_CUT/Molar"));
  e.step(frame_time);
  EXPECT_EQ(holder().objeselected, "Incisor");
  EXPECT_EQ(material_of("TEETH_CUT/Incisor"), "Select");
  EXPECT_EQ(material_of("TEETH_CUT/Molar"), "Enamel");
  EXPECT_EQ(text("Canvas/Objectname"), "Incisor");
}

// Both teeth share the material Enamel, and refesh also draws hidden ones again. The selection
// state still names Incisor.
TEST_F(Teeth, RefeshShowsEveryToothWithTheSetsLook) {
  tap("TEETH_CUT/Incisor");
  get<mesh_renderer>("TEETH_CUT/Molar").enabled = false;
  holder().refesh();
  EXPECT_EQ(material_of("TEETH_CUT/Incisor"), "Enamel");
  EXPECT_TRUE(get<mesh_renderer>("TEETH_CUT/Molar").enabled);
  EXPECT_EQ(holder().objeselected, "Incisor");
}

TEST_F(Teeth, WithNamesOnTheSelectedToothIsNamed) {
  voice().Audio_objectname = true;
  tap("TEETH_CUT/Molar");
  // One pair for the whole tap: the lift adds no second one. Reading the calls here also leaves
  // the next look with those of the release alone.
  EXPECT_EQ(speech_calls(), (std::vector<std::string>{"stop", "speak Molar"}));
  // Releasing a tooth says nothing.
  tap("TEETH_CUT/Molar");
  EXPECT_TRUE(speech_calls().empty());
}

}  // namespace
}  // namespace bq

/*
 * Plays touches on a scene of vertebrae and checks which one is selected, its material, the canvas
 * texts and whether a camera flight has begun. The fixture shows the "Vertebrae" set before each
 * test; its helpers read the selection holder on that set and the flight component on the object
 * named by a path. The touch tests queue input at a vertebra's screen position, run frames and
 * read the result. The swap test calls the buttons' component directly instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/explorers/explorer_scene.h"
#include "views/Script_vertibra.h"
#include "views/scriptVertibraMain.h"

namespace bq {
namespace {

using test::frame_time;

class Vertebra : public testing::Test, public test::explorer_scene {
 protected:
  void SetUp() override { show("Vertebrae"); }
  scriptVertibraMain& holder() { return get<scriptVertibraMain>("Vertebrae"); }
  bool flying(const std::string& path) { return get<SmoothOrbitViewchanger>(path).moving; }
};

// Builds its own scene, since the fixture's set-up has already shown the set. One frame after
// activation the flight must be under way.
TEST(VertebraStart, ShowingTheSetFliesTheCameraToItsView) {
  test::explorer_scene scene;
  scene.get("Vertebrae").set_active(true);
  scene.e.step(frame_time);
  EXPECT_TRUE(scene.get<SmoothOrbitViewchanger>("Vertebrae").moving);
}

TEST_F(Vertebra, ATapSelectsTheVertebraOnRelease) {
  in.finger_down(0, screen_of("Vertebrae/Atlas"));
  e.step(frame_time);
  EXPECT_TRUE(holder().selectedobj);
  EXPECT_EQ(router().objectname, "Atlas");
  // The press alone raises selectedobj and names the vertebra in the router. The holder's own name
  // changes only on the release below.
  EXPECT_EQ(holder().objeselected, "");
  in.finger_up(0);
  e.step(frame_time);
  EXPECT_EQ(holder().objeselected, "Atlas");
  EXPECT_EQ(material_of("Vertebrae/Atlas"), "Select");
  EXPECT_EQ(material_of("Vertebrae/Axis"), "Bone");
  EXPECT_EQ(text("Canvas/Objectname"), "Atlas");
  EXPECT_EQ(text("Canvas/Content"), "Carries the skull.");
  EXPECT_TRUE(flag("INFOHI", "back"));
  EXPECT_TRUE(flag("parent", "back"));
  // Vertebrae keep the view title and go to no model part.
  EXPECT_EQ(text("Canvas/panentnametxt"), "");
  EXPECT_EQ(game().objectname, "");
}

// Two calls of tap() count as separate single taps, not as a press inside the double-tap window.
TEST_F(Vertebra, ASecondTapReleasesIt) {
  tap("Vertebrae/Atlas");
  tap("Vertebrae/Atlas");
  // A released selection leaves "xyz", not the empty string of a set that was never tapped, so an
  // empty-name check alone does not recognise this state.
  EXPECT_EQ(holder().objeselected, "xyz");
  EXPECT_FALSE(holder().selectedobj);
  EXPECT_EQ(material_of("Vertebrae/Atlas"), "Bone");
  EXPECT_FALSE(flag("INFOHI", "back"));
  EXPECT_FALSE(flag("parent", "back"));
}

TEST_F(Vertebra, ATapOnAnotherVertebraMovesTheSelection) {
  tap("Vertebrae/Atlas");
  tap("Vertebrae/Axis");
  EXPECT_EQ(holder().objeselected, "Axis");
  EXPECT_EQ(material_of("Vertebrae/Atlas"), "Bone");
  EXPECT_EQ(material_of("Vertebrae/Axis"), "Select");
}

TEST_F(Vertebra, ADragSelectsNothing) {
  vec2 from = screen_of("Vertebrae/Atlas");
  in.drag(from, from + vec2{150, 0}, 0.3);
  play();
  EXPECT_EQ(holder().objeselected, "");
  EXPECT_EQ(material_of("Vertebrae/Atlas"), "Bone");
}

// Queuing in.tap() and then play() leaves the window open, unlike tap(). The flight starts on the
// second press, without its release, and the selection stays.
TEST_F(Vertebra, APressOnTheJustSelectedVertebraInsideTheWindowFlies) {
  in.tap(screen_of("Vertebrae/Axis"));
  play();
  ASSERT_EQ(holder().objeselected, "Axis");
  in.finger_down(0, screen_of("Vertebrae/Axis"));
  e.step(frame_time);
  EXPECT_TRUE(flying("Vertebrae/Axis"));
  EXPECT_EQ(holder().objeselected, "Axis");
}

TEST_F(Vertebra, APressOnAnotherVertebraInsideTheWindowDoesNothing) {
  in.tap(screen_of("Vertebrae/Axis"));
  play();
  in.tap(screen_of("Vertebrae/Atlas"));
  play();
  EXPECT_FALSE(flying("Vertebrae/Atlas"));
  EXPECT_EQ(holder().objeselected, "Axis");
  EXPECT_EQ(material_of("Vertebrae/Atlas"), "Bone");
}

TEST_F(Vertebra, APressOverTheUiIsIgnored) {
  get("Canvas/Blocker").set_active(true);
  in.tap(screen_of("Vertebrae/Atlas"));
  play();
  // The press itself must be dropped: had only the release been lost, selectedobj would be true.
  EXPECT_FALSE(holder().selectedobj);
  EXPECT_EQ(holder().objeselected, "");
}

TEST_F(Vertebra, TheSetButtonsSwapTheSkeletonForTheVertebrae) {
  auto& skeleton = get("Body");
  auto& swap = *get("Canvas").add_component<Script_vertibra>();
  swap.vertibrag = &get("Vertebrae");
  swap.skeleton = &skeleton;
  // Goes back to the skeleton first because the fixture starts with the vertebrae shown, so both
  // calls have something to change.
  swap.click_return();
  EXPECT_FALSE(get("Vertebrae").active_self());
  EXPECT_TRUE(skeleton.active_self());
  swap.click();
  EXPECT_TRUE(get("Vertebrae").active_self());
  EXPECT_FALSE(skeleton.active_self());
}

}  // namespace
}  // namespace bq

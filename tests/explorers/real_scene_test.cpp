// The explorers in the shipped model scene with the generated body: each set is
// shown as the view menu would show it, with the body hidden behind it, and a
// tap in the middle of one of its members selects what it hits.
#include <gtest/gtest.h>

#include <string>

#include "navigation/SmoothOrbitViewchanger.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/text_label.h"
#include "tests/support/model_scene.h"
#include "views/Script_qVertibraiclick.h"
#include "views/cavitiman.h"
#include "views/cavityclick.h"
#include "views/scriptVertibraMain.h"
#include "views/script_teeth_cutmain.h"
#include "views/teethclick.h"

namespace bq {
namespace {

using test::frame_time;

class RealScene : public testing::Test, public test::model_scene {
 protected:
  RealScene() : model_scene(body::generated) {}
  static void SetUpTestSuite() {
    if (!test::body_generated()) GTEST_FAIL() << test::no_generated_body;
  }
  void SetUp() override { settle(); }

  // Shows the set alone, flies the camera to one member's close-up and returns
  // the screen point of that member's centre.
  vec2 show_and_aim(const std::string& set, scene_object& member) {
    for (const char* root : {"Body", "Male", "FeMale"}) get(root).set_active(false);
    get(set).set_active(true);
    settle();
    member.get_component<SmoothOrbitViewchanger>()->onclick();
    settle();
    return screen_of(member);
  }
  // The member the ray through the point hits first.
  std::string hit_at(vec2 p) {
    auto hit = e.physics().raycast(cam().screen_point_to_ray(p));
    return hit ? hit->object->name : "";
  }
};

TEST_F(RealScene, EveryRegionSelectsAndReleasesTheTappedPart) {
  for (const char* region :
       {"Stomach_", "Stomach cut", "Colon", "Pencrease", "Villi", "Liver Cut"}) {
    SCOPED_TRACE(region);
    auto& holder = *get(region).get_component<cavitiman>();
    ASSERT_FALSE(holder.mainvarti.empty());
    router().cut = region;
    vec2 p = show_and_aim(region, *holder.mainvarti.front());
    std::string hit = hit_at(p);
    ASSERT_NE(hit, "");
    auto* part = e.scene().find(hit)->get_component<cavityclick>();
    ASSERT_NE(part, nullptr) << hit;
    get<text_label>("panentnametxt").text = region;
    tap_alone(p);
    EXPECT_EQ(holder.objeselected, hit);
    EXPECT_EQ(material_of(hit), "Select_material");
    EXPECT_EQ(text("Objectname"), hit);
    EXPECT_EQ(text("Content"), part->Info);
    EXPECT_EQ(text("panentnametxt"), region);
    tap_alone(p);
    EXPECT_EQ(holder.objeselected, "xyz");
    EXPECT_EQ(material_of(hit), part->ma1->name);
    get(region).set_active(false);
  }
}

TEST_F(RealScene, TheTeethSelectOnThePress) {
  auto& holder = *get("TEETH_CUT").get_component<script_teeth_cutmain>();
  ASSERT_FALSE(holder.mainvarti.empty());
  vec2 p = show_and_aim("TEETH_CUT", *holder.mainvarti.front());
  std::string hit = hit_at(p);
  ASSERT_NE(e.scene().find(hit)->get_component<teethclick>(), nullptr) << hit;
  in.finger_down(0, p);
  e.step(frame_time);
  EXPECT_EQ(holder.objeselected, hit);
  EXPECT_EQ(material_of(hit), "Select_material");
  EXPECT_EQ(text("Objectname"), hit);
}

TEST_F(RealScene, AVertebraTapSelectsThroughTheRouter) {
  auto& holder = *get("Vertebrae").get_component<scriptVertibraMain>();
  ASSERT_FALSE(holder.mainvarti.empty());
  vec2 p = show_and_aim("Vertebrae", *holder.mainvarti.back());
  std::string hit = hit_at(p);
  auto* vertebra = e.scene().find(hit)->get_component<Script_qVertibraiclick>();
  ASSERT_NE(vertebra, nullptr) << hit;
  tap_alone(p);
  EXPECT_EQ(holder.objeselected, hit);
  EXPECT_EQ(material_of(hit), "Select_material");
  EXPECT_EQ(text("Content"), vertebra->Info);
  tap_alone(p);
  EXPECT_EQ(holder.objeselected, "xyz");
  EXPECT_EQ(material_of(hit), "Vertebrae");
}

}  // namespace
}  // namespace bq

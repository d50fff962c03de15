// The explorers in the shipped model scene with the generated body: each set is
// shown as the view menu would show it, with the body hidden behind it, and a
// tap in the middle of one of its members selects what it hits.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "navigation/SmoothOrbitViewchanger.h"
#include "platform/content/scene_loader.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/text_label.h"
#include "tests/explorers/explorer_scene.h"
#include "views/Script_qVertibraiclick.h"
#include "views/cavitiman.h"
#include "views/cavityclick.h"
#include "views/scriptVertibraMain.h"
#include "views/script_teeth_cutmain.h"
#include "views/teethclick.h"

namespace bq {
namespace {

using test::frame_time;

const std::filesystem::path model_file =
    std::filesystem::path(BQ_SOURCE_DIR) / "content/scenes/model.json";
// The body scene is generated at build time, so it is read from the build tree, while the model
// scene that refers to it is read from the source tree.
const std::filesystem::path generated_dir = std::filesystem::path(BQ_BINARY_DIR) / "generated";

// Loads the scene afresh for every test and drives it only through the scripted input, so one
// test's selection or camera position cannot reach the next.
class RealScene : public testing::Test {
 protected:
  // Runs once before the suite's tests, so a build without the body scene is reported under its
  // own message as well as through load errors.
  static void SetUpTestSuite() {
    if (!std::filesystem::exists(generated_dir / "body/body_scene.json"))
      GTEST_FAIL() << "the build did not generate the body scene";
  }
  void SetUp() override {
    auto loaded = load_scene_file(model_file, test::app_classes(), {{}, {generated_dir}});
    // Load errors are recorded without stopping, so one run lists all of them. They are read
    // before the scene is moved out of the result.
    for (auto& error : loaded.errors) ADD_FAILURE() << error.to_string();
    e.set_input_source(&in);
    e.set_scene(std::move(loaded.scene));
    test::run_seconds(e, 1.7);
  }

  // Throws with the name in the message, so a wrong name fails the test readably instead of
  // dereferencing null.
  scene_object& get(const std::string& name) {
    auto* o = e.scene().find_any(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  // Shows the set alone, flies the camera to one member's close-up and returns
  // the screen point of that member's centre.
  vec2 show_and_aim(const std::string& set, scene_object& member) {
    for (const char* root : {"Body", "Male", "FeMale"}) get(root).set_active(false);
    get(set).set_active(true);
    // Showing a set can start a camera flight of its own, as TEETH_CUT and Vertebrae do, so that
    // gets time to end before the member's flight begins.
    test::run_seconds(e, 1.7);
    member.get_component<SmoothOrbitViewchanger>()->onclick();
    // The camera has to be at rest before the point is projected. A point taken in mid-flight
    // would no longer lie on the member when the tap arrives.
    test::run_seconds(e, 1.7);
    auto* cam = get("Main Camera").get_component<camera>();
    vec3 p = cam->world_to_screen_point(member.transform().position());
    return {p.x, p.y};
  }
  // The member the ray through the point hits first.
  std::string hit_at(vec2 p) {
    // Returns an empty name when the ray hits nothing. The result may differ from the member aimed
    // at, since a neighbour can lie in front of its centre, so the tests compare against this name
    // and not the member's.
    auto* cam = get("Main Camera").get_component<camera>();
    auto hit = e.physics().raycast(cam->screen_point_to_ray(p));
    return hit ? hit->object->name : "";
  }
  void tap(vec2 p) {
    in.tap(p);
    while (!in.idle()) e.step(frame_time);
    // Lets the double-tap window lapse. Without the wait a second tap on the same part would count
    // as a double tap and fly to it instead of releasing it.
    test::run_seconds(e, 0.6);
  }
  std::string label(const std::string& name) { return get(name).get_component<text_label>()->text; }
  std::string material_of(const std::string& name) {
    return get(name).get_component<mesh_renderer>()->shared_material()->name;
  }

  engine e;
  scripted_input in;
};

TEST_F(RealScene, EveryRegionSelectsAndReleasesTheTappedPart) {
  for (const char* region :
       {"Stomach_", "Stomach cut", "Colon", "Pencrease", "Villi", "Liver Cut"}) {
    // Names the region in every failure message, as the assertions are the same for all six. A
    // failed ASSERT ends the whole test, so the regions after it are not tried.
    SCOPED_TRACE(region);
    auto& holder = *get(region).get_component<cavitiman>();
    ASSERT_FALSE(holder.mainvarti.empty());
    get("CameraSystem").get_component<touchman>()->cut = region;
    vec2 p = show_and_aim(region, *holder.mainvarti.front());
    std::string hit = hit_at(p);
    ASSERT_NE(hit, "");
    auto* part = e.scene().find(hit)->get_component<cavityclick>();
    ASSERT_NE(part, nullptr) << hit;
    tap(p);
    EXPECT_EQ(holder.objeselected, hit);
    EXPECT_EQ(material_of(hit), "Select_material");
    EXPECT_EQ(label("Objectname"), hit);
    EXPECT_EQ(label("Content"), part->Info);
    EXPECT_EQ(label("panentnametxt"), "Stomach");
    // The same point can be used again because a single tap selects without moving the camera.
    tap(p);
    // A release leaves "xyz" as the selected name, not an empty string.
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
  // The finger stays down through the checks, so the selection can only come from the press.
  in.finger_down(0, p);
  e.step(frame_time);
  EXPECT_EQ(holder.objeselected, hit);
  EXPECT_EQ(material_of(hit), "Select_material");
  EXPECT_EQ(label("Objectname"), hit);
}

TEST_F(RealScene, AVertebraTapSelectsThroughTheRouter) {
  auto& holder = *get("Vertebrae").get_component<scriptVertibraMain>();
  ASSERT_FALSE(holder.mainvarti.empty());
  // Takes the last member where the other tests take the first. Any member will do, as the
  // expectations follow whatever the ray hits.
  vec2 p = show_and_aim("Vertebrae", *holder.mainvarti.back());
  std::string hit = hit_at(p);
  auto* vertebra = e.scene().find(hit)->get_component<Script_qVertibraiclick>();
  ASSERT_NE(vertebra, nullptr) << hit;
  tap(p);
  EXPECT_EQ(holder.objeselected, hit);
  EXPECT_EQ(material_of(hit), "Select_material");
  EXPECT_EQ(label("Content"), vertebra->Info);
  tap(p);
  EXPECT_EQ(holder.objeselected, "xyz");
  EXPECT_EQ(material_of(hit), "Vertebrae");
}

}  // namespace
}  // namespace bq

// Checks the animated skeleton the build generated, loaded as the model scene
// will load it: its bones, its names, and how the walk and the run move it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/anim/animator.h"
#include "platform/content/platform_classes.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/mesh_renderer.h"
#include "tests/support/fixture.h"

namespace bq {
namespace {

using nlohmann::json;

const std::filesystem::path generated = std::filesystem::path(BQ_BINARY_DIR) / "generated/body";

const json& catalogue() {
  static const json j = [] {
    std::ifstream in(generated / "body_parts.json");
    return json::parse(in);
  }();
  return j;
}

bool in_skeleton(const json& part) {
  return part["system"] == "Skeletal System" && part.value("set", "").empty();
}

std::string listed(const std::vector<content_error>& errors) {
  std::string s;
  for (auto& e : errors) s += "  " + e.to_string() + "\n";
  return s;
}

std::vector<scene_object*> below(scene_object& o) {
  std::vector<scene_object*> out{&o};
  for (std::size_t i = 0; i < out.size(); ++i)
    for (transform* c : out[i]->transform().children()) out.push_back(&c->object());
  return out;
}

// The generated skeleton running in an engine; the root is activated as the
// animation mode does.
struct skeleton {
  skeleton() {
    class_registry classes;
    register_platform_classes(classes);
    auto r = load_scene_file(generated / "animated_skeleton.json", classes);
    errors = r.errors;
    e.set_scene(std::move(r.scene));
    root = e.scene().find_any("Animated skeleton");
    if (root) anim = root->get_component<animator>();
  }
  scene_object& pivot(const std::string& name) { return *e.scene().find_any(name + " (animated)"); }
  const transform_clip* clip_of(const std::string& target, bool when) const {
    for (const transform_clip& c : anim->clips())
      if (c.when == when && c.target && c.target->get()->name == target + " (animated)") return &c;
    return nullptr;
  }
  // The lowest point of the feet, in the scene.
  float lowest_foot_point() {
    float lowest = 1e30f;
    for (const char* ankle : {"Left ankle", "Right ankle"})
      for (scene_object* o : below(pivot(ankle)))
        if (auto* r = o->get_component<mesh_renderer>(); r && r->mesh.get())
          for (vec3 p : r->mesh->positions)
            lowest = std::min(lowest, o->transform().transform_point(p).y);
    return lowest;
  }

  engine e;
  std::vector<content_error> errors;
  scene_object* root = nullptr;
  animator* anim = nullptr;
};

// The knee's bend: the angle by which the shank swings back from hanging straight.
float knee_flexion(scene_object& knee) {
  vec3 shank = knee.transform().local_rotation() * vec3{0, -1, 0};
  return std::atan2(shank.z, -shank.y) * 180 / 3.14159265f;
}

TEST(AnimatedSkeleton, LoadsAsOneInactiveRootWithAnAnimator) {
  skeleton s;
  ASSERT_TRUE(s.errors.empty()) << listed(s.errors);
  ASSERT_EQ(s.e.scene().roots().size(), 1u);
  ASSERT_NE(s.root, nullptr);
  EXPECT_FALSE(s.root->active_self());
  ASSERT_NE(s.anim, nullptr);
  // Both gaits play on "change", and every clip moves an object of the skeleton.
  std::set<bool> gaits;
  for (const transform_clip& c : s.anim->clips()) {
    EXPECT_EQ(c.flag, "change");
    ASSERT_TRUE(c.target && c.target->get());
    EXPECT_NE(c.target->get(), s.root) << "the skeleton walks in place";
    gaits.insert(c.when);
  }
  EXPECT_EQ(gaits, (std::set<bool>{true, false}));
}

TEST(AnimatedSkeleton, ShowsEveryBoneOfTheSkeletonOnceAndTakesNoTaps) {
  skeleton s;
  ASSERT_TRUE(s.root);
  std::map<std::string, int> shown;  // by the glTF mesh shown
  for (scene_object* o : below(*s.root)) {
    EXPECT_EQ(o->get_component<mesh_collider>(), nullptr) << o->name;
    if (auto* r = o->get_component<mesh_renderer>()) {
      ASSERT_NE(r->mesh.get(), nullptr) << o->name;
      ++shown[r->mesh->name];
    }
  }
  std::size_t bones = 0;
  for (const json& part : catalogue()["parts"]) {
    if (!in_skeleton(part)) continue;
    ++bones;
    EXPECT_EQ(shown[part["node"].get<std::string>()], 1) << part["name"];
  }
  EXPECT_EQ(shown.size(), bones) << "only the skeleton's bones are shown";
}

TEST(AnimatedSkeleton, NamesAreUniqueAndNewToTheModelScene) {
  skeleton s;
  ASSERT_TRUE(s.root);
  std::set<std::string> model;
  for (const json& part : catalogue()["parts"]) model.insert(part["name"].get<std::string>());
  for (const json& group : catalogue()["groups"]) model.insert(group["name"].get<std::string>());
  std::set<std::string> seen;
  for (scene_object* o : below(*s.root)) {
    EXPECT_TRUE(seen.insert(o->name).second) << o->name << " is there twice";
    EXPECT_FALSE(model.count(o->name)) << o->name << " is a name of the model";
  }
}

struct gait_case {
  const char* what;
  bool change;
  float min_flexion, max_flexion;  // the knee's range through a cycle
  bool flight;                     // whether both feet leave the floor at times
};

const gait_case gaits[] = {
    {"walking", true, 0, 65, false},
    {"running", false, 15, 100, true},
};

// Steps the skeleton through two cycles of a gait in frames of a 48th of a cycle,
// calling look(frame) on each frame of the second.
template <class F>
void step_through(skeleton& s, const gait_case& g, F look) {
  s.root->set_active(true);
  s.anim->set_bool("change", g.change);
  const float cycle = s.clip_of("Left knee", g.change)->length();
  test::run_frames(s.e, 48, cycle / 48);
  for (int i = 0; i < 48; ++i) {
    test::run_frames(s.e, 1, cycle / 48);
    look(i);
  }
}

TEST(AnimatedSkeleton, KneesBendAsMuchAsTheGaitNeeds) {
  for (const gait_case& g : gaits) {
    SCOPED_TRACE(g.what);
    skeleton s;
    ASSERT_TRUE(s.anim);
    float low = 1e9f, high = -1e9f;
    step_through(s, g, [&](int) {
      for (const char* knee : {"Left knee", "Right knee"}) {
        float f = knee_flexion(s.pivot(knee));
        low = std::min(low, f);
        high = std::max(high, f);
      }
    });
    // Nearly straight at heel strike, bent most in the swing, never backwards.
    EXPECT_GE(low, -1);
    EXPECT_NEAR(low, g.min_flexion, 10);
    EXPECT_NEAR(high, g.max_flexion, 10);
  }
}

TEST(AnimatedSkeleton, TheLegsAndArmsMoveHalfACycleApart) {
  for (const gait_case& g : gaits) {
    SCOPED_TRACE(g.what);
    skeleton s;
    ASSERT_TRUE(s.anim);
    std::vector<quat> left_knee, right_knee, left_shoulder, right_shoulder;
    step_through(s, g, [&](int) {
      left_knee.push_back(s.pivot("Left knee").transform().local_rotation());
      right_knee.push_back(s.pivot("Right knee").transform().local_rotation());
      left_shoulder.push_back(s.pivot("Left shoulder").transform().local_rotation());
      right_shoulder.push_back(s.pivot("Right shoulder").transform().local_rotation());
    });
    float knee_now = 0, knee_later = 0, shoulder_later = 0;
    for (int i = 0; i < 48; ++i) {
      knee_now = std::max(knee_now, angle(left_knee[i], right_knee[i]));
      knee_later = std::max(knee_later, angle(left_knee[i], right_knee[(i + 24) % 48]));
      // The right shoulder mirrors the left's sideways lean; compare the swing alone.
      float swing = std::abs(left_shoulder[i].euler_angles().x -
                             right_shoulder[(i + 24) % 48].euler_angles().x);
      shoulder_later = std::max(shoulder_later, std::min(swing, 360 - swing));
    }
    EXPECT_GT(knee_now, 30) << "the legs do not move together";
    EXPECT_LT(knee_later, 0.5f);
    EXPECT_LT(shoulder_later, 0.5f);
  }
}

TEST(AnimatedSkeleton, FeetMeetTheFloorAndNeverGoThroughIt) {
  for (const gait_case& g : gaits) {
    SCOPED_TRACE(g.what);
    skeleton s;
    ASSERT_TRUE(s.anim);
    // The floor is where the standing skeleton's feet rest.
    const float floor = s.lowest_foot_point();
    const vec3 pelvis = s.pivot("Pelvis").transform().local_position();
    float deepest = 1e9f, highest = -1e9f;
    step_through(s, g, [&](int) {
      float above = s.lowest_foot_point() - floor;
      deepest = std::min(deepest, above);
      highest = std::max(highest, above);
      // In place: the skeleton only rises and sinks.
      vec3 p = s.pivot("Pelvis").transform().local_position();
      EXPECT_NEAR(p.x, pelvis.x, 1e-5f);
      EXPECT_NEAR(p.z, pelvis.z, 1e-5f);
      EXPECT_EQ(s.root->transform().local_position(), vec3{});
    });
    EXPECT_GT(deepest, -0.004f);
    EXPECT_LT(deepest, 0.004f);
    if (g.flight)
      EXPECT_GT(highest, 0.02f) << "a run has moments with both feet off the floor";
    else
      EXPECT_LT(highest, 0.01f) << "a walk always has a foot on the floor";
  }
}

TEST(AnimatedSkeleton, FlippingTheFlagStartsTheOtherGaitFromItsFirstKey) {
  for (const gait_case& g : gaits) {
    SCOPED_TRACE(g.what);
    skeleton s;
    ASSERT_TRUE(s.anim);
    // The other gait plays a while, ending mid-cycle, then the flag flips.
    s.root->set_active(true);
    s.anim->set_bool("change", !g.change);
    test::run_frames(s.e, 37);
    s.anim->set_bool("change", g.change);
    test::run_frames(s.e, 1);
    scene scratch;
    std::size_t checked = 0;
    for (const transform_clip& c : s.anim->clips()) {
      if (c.when != g.change) continue;
      transform& expected = scratch.create("expected").transform();
      transform& moved = c.target->get()->transform();
      expected.set_local_position(moved.local_position());
      c.pose(expected, test::frame_time);
      EXPECT_LT(angle(moved.local_rotation(), expected.local_rotation()), 0.01f)
          << c.target->get()->name;
      EXPECT_LT((moved.local_position() - expected.local_position()).length(), 1e-5f);
      ++checked;
    }
    EXPECT_GT(checked, 10u);
  }
}

}  // namespace
}  // namespace bq

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/mesh_bvh.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene.h"
#include "tests/physics/shapes.h"

namespace bq {
namespace {

constexpr float inf = std::numeric_limits<float>::infinity();

// A hit as bits, so equal means the same to the last bit.
struct hit_bits {
  scene_object* object;
  mesh_collider* collider;
  uint32_t triangle, distance;
  uint32_t point[3], normal[3];
  bool operator==(const hit_bits&) const = default;
};

hit_bits bits_of(const raycast_hit& h) {
  hit_bits b{h.object, h.collider, h.triangle, std::bit_cast<uint32_t>(h.distance), {}, {}};
  for (int k = 0; k < 3; ++k) {
    b.point[k] = std::bit_cast<uint32_t>(h.point[k]);
    b.normal[k] = std::bit_cast<uint32_t>(h.normal[k]);
  }
  return b;
}

void PrintTo(const hit_bits& b, std::ostream* os) {
  *os << (b.object ? b.object->name : "nothing") << " triangle " << b.triangle << " at distance "
      << std::bit_cast<float>(b.distance);
}

struct cast_bits {
  std::optional<hit_bits> first;
  std::vector<hit_bits> all;
  bool operator==(const cast_bits&) const = default;
};

cast_bits cast(const physics_world& w, const ray& r, float max_distance) {
  cast_bits c;
  if (auto h = w.raycast(r, max_distance)) c.first = bits_of(*h);
  for (const auto& h : w.raycast_all(r, max_distance)) c.all.push_back(bits_of(h));
  return c;
}

// Puts the eight-lane walks back as they were when the test started.
struct keep_walk_width {
  bool was = mesh_bvh::wide_walks();
  ~keep_walk_width() { mesh_bvh::set_wide_walks(was); }
};

// A mesh with a normal triangle and one whose far corner leaves the float range once the
// collider scales it up: a tree over the placed mesh leaves that one out.
std::shared_ptr<const mesh> spike_mesh() {
  auto m = std::make_shared<mesh>();
  m->positions = {{-1e-10f, -1e-10f, 0}, {1e-10f, -1e-10f, 0}, {0, 1e-10f, 0}, {1e30f, 0, 0}};
  m->indices = {0, 3, 2, 0, 1, 2};
  return m;
}

// Colliders turned, stretched, sheared by a stretched parent, far from the origin and scaled
// past the float range, two of them one on top of the other; meshes whose triangles share
// edges and corners.
class TwoPaths : public testing::Test {
 protected:
  void SetUp() override {
    auto ball = test::sphere_mesh(0.6f, 10, 20);
    auto box = test::cube_mesh(0.8f);
    auto& turned = test::add_collider(s, "Turned ball", ball, {-1.5f, 0.3f, 4});
    turned.transform().set_local_euler_angles({20, 35, 50});
    turned.transform().set_local_scale({1.7f, 0.6f, 1.1f});
    // Same mesh, same place: every hit on one is a tie with the other, which scene order breaks.
    for (const char* name : {"Twin A", "Twin B"}) {
      auto& twin = test::add_collider(s, name, box, {1.4f, -0.2f, 5});
      twin.transform().set_local_euler_angles({10, 30, 0});
      twin.transform().set_local_scale({1.3f, 0.7f, 1});
      twins.push_back(&twin);
    }
    auto& parent = s.create("Stretched parent");
    parent.transform().set_local_position({0, 1.6f, 6});
    parent.transform().set_local_euler_angles({0, 0, 30});
    parent.transform().set_local_scale({2.5f, 0.5f, 1});
    auto& sheared = test::add_collider(s, "Sheared ball", ball, {0.2f, 0, 0}, &parent);
    sheared.transform().set_local_euler_angles({0, 40, 0});
    auto& far = test::add_collider(s, "Far ball", ball, {3000, -2000, 1500});
    far.transform().set_local_scale({40, 30, 50});
    auto& spike = test::add_collider(s, "Spike", spike_mesh(), {0, -1.5f, 5});
    spike.transform().set_local_scale({1e10f, 1e10f, 1e10f});
    for (auto* o : {&turned, &sheared, &far}) shown.push_back(o);
    flat.set_flat_tree_build(flat_tree_build::on_first_ray);
    two_level.set_flat_tree_build(flat_tree_build::never);
  }

  // World-space points on the surface of a collider: its placed vertices, or points on its
  // placed edges at fraction f of the way.
  std::vector<vec3> surface_points(const scene_object& o, float f) const {
    const mesh& m = *o.get_component<mesh_collider>()->shared_mesh;
    const mat4& to_world = o.transform().local_to_world();
    std::vector<vec3> out;
    for (std::size_t t = 0; t < m.triangle_count(); ++t) {
      vec3 a = to_world.transform_point(m.positions[m.indices[3 * t]]);
      vec3 b = to_world.transform_point(m.positions[m.indices[3 * t + 1]]);
      out.push_back(a + (b - a) * f);
    }
    return out;
  }

  test::rng g{4242};
  scene s;
  physics_world flat{s}, two_level{s}, background{s};
  std::vector<scene_object*> twins, shown;
};

TEST_F(TwoPaths, EveryRayHitsTheSameThroughEitherPath) {
  keep_walk_width width;
  const vec3 eye{0.3f, 0.5f, -3};
  auto towards = [](vec3 from, vec3 to) { return ray{from, (to - from).normalized()}; };
  struct family {
    const char* name;
    std::function<std::vector<ray>()> rays;
  };
  const family families[] = {
      {"random rays through the colliders",
       [&] {
         std::vector<ray> out;
         for (int i = 0; i < 300; ++i) out.push_back({g.in_box(-4, 8), g.direction()});
         return out;
       }},
      {"aimed at corners, where several triangles meet at one distance",
       [&] {
         std::vector<ray> out;
         for (auto* o : shown)
           for (vec3 p : surface_points(*o, 0)) out.push_back(towards(eye, p));
         return out;
       }},
      {"aimed at points on shared edges",
       [&] {
         std::vector<ray> out;
         for (auto* o : shown)
           for (float f : {0.5f, 0.25f})
             for (vec3 p : surface_points(*o, f)) out.push_back(towards(eye, p));
         return out;
       }},
      {"at the twins from all round",
       [&] {
         std::vector<ray> out;
         for (int i = 0; i < 100; ++i) {
           vec3 target = twins[0]->transform().local_position() + g.in_box(-0.4f, 0.4f);
           out.push_back(towards(target - g.direction() * 6, target));
         }
         return out;
       }},
      {"from far away",
       [&] {
         std::vector<ray> out;
         for (auto* o : shown)
           for (vec3 p : surface_points(*o, 0.5f))
             out.push_back(towards(p + g.direction() * 1e4f, p));
         return out;
       }},
      {"at the spike",
       [&] {
         std::vector<ray> out;
         for (int i = 0; i < 50; ++i)
           out.push_back({g.in_box(-0.3f, 0.3f) + vec3{0, -1.5f, 0}, {0, 0, 1}});
         return out;
       }},
  };
  for (const auto& fam : families) {
    SCOPED_TRACE(fam.name);
    const std::vector<ray> rays = fam.rays();
    for (std::size_t i = 0; i < rays.size(); ++i) {
      SCOPED_TRACE(i);
      const ray& r = rays[i];
      mesh_bvh::set_wide_walks(false);
      const cast_bits want = cast(flat, r, inf);
      // Limited to its own distance the first hit has to come back too: the tie at the limit.
      const float own = want.first ? std::bit_cast<float>(want.first->distance) : inf;
      const cast_bits want_limited = cast(flat, r, own);
      ASSERT_EQ(want_limited.first, want.first);
      if (want.first) {
        ASSERT_NE(want.first->object, twins[1]) << "the twin later in scene order won a tie";
      }
      for (bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "eight lanes" : "four lanes");
        mesh_bvh::set_wide_walks(wide);
        ASSERT_EQ(cast(two_level, r, inf), want);
        ASSERT_EQ(cast(two_level, r, own), want_limited);
        ASSERT_EQ(cast(flat, r, inf), want);
        // Taken by whichever path the worker's progress leaves it to.
        ASSERT_EQ(cast(background, r, inf), want);
      }
    }
  }
  // The flat world's tree really answered, and the two-level world's never existed.
  EXPECT_EQ(flat.flat_builds(), 1u);
  EXPECT_EQ(two_level.flat_builds(), 0u);
}

TEST_F(TwoPaths, RaysAtThePlacedSpikeMeetOnlyItsFiniteTriangle) {
  for (physics_world* w : {&flat, &two_level}) {
    auto hit = w->raycast({{0.2f, -1.5f, 0}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name, "Spike");
    EXPECT_EQ(hit->triangle, 1u);  // the other one would win a tie at the same distance
    EXPECT_EQ(hit->distance, 5);
  }
}

// Rays from afar aimed exactly along the placed edges of a small turned, stretched ball: each
// point lies on two triangles, and the rounding of the placement and of the test must not let
// the ray slip between them on either path.
TEST(FlatTreeBuild, FarRaysThroughPlacedSharedEdgesHit) {
  scene s;
  auto ball = test::sphere_mesh(0.05f, 30, 40);
  auto& o = test::add_collider(s, "Ball", ball, {0.1f, 0.9f, 0.05f});
  o.transform().set_local_euler_angles({25, 70, 15});
  o.transform().set_local_scale({1.4f, 0.8f, 1.1f});
  const mat4& to_world = o.transform().local_to_world();
  struct {
    const char* name;
    flat_tree_build how;
    vec3 origin;
  } cases[] = {
      {"two-level, two units off", flat_tree_build::never, {0.3f, 0.9f, -2}},
      {"two-level, twenty units off", flat_tree_build::never, {-4, 11, -16}},
      {"two-level, off axis", flat_tree_build::never, {1.7f, -0.2f, 0.4f}},
      {"flat, twenty units off", flat_tree_build::on_first_ray, {-4, 11, -16}},
      {"flat, two units off", flat_tree_build::on_first_ray, {0.3f, 0.9f, -2}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    physics_world w(s);
    w.set_flat_tree_build(c.how);
    for (uint32_t t = 0; t < ball->triangle_count(); t += 3) {
      vec3 a = to_world.transform_point(ball->positions[ball->indices[3 * t]]);
      vec3 b = to_world.transform_point(ball->positions[ball->indices[3 * t + 1]]);
      vec3 e = to_world.transform_point(ball->positions[ball->indices[3 * t + 2]]);
      vec3 outward = cross(b - a, e - a).normalized();  // the ball's triangles wind outward
      for (float f : {0.5f, 1.0f / 3, 0.9f}) {
        vec3 target = a + (b - a) * f;
        vec3 d = (target - c.origin).normalized();
        // Only points facing the origin have to be met; grazing ones may round either way.
        if (dot(outward, d) > -0.2f) continue;
        auto hit = w.raycast({c.origin, d});
        ASSERT_TRUE(hit) << "triangle " << t << " edge at " << f;
        EXPECT_LE(hit->distance, (target - c.origin).length() * (1 + 1e-5f));
      }
    }
  }
}

// A mesh big enough that its world-space tree takes a while to build.
std::shared_ptr<const mesh> big_ball() { return test::sphere_mesh(1, 300, 400); }

TEST(FlatTreeBuild, DestroyingTheWorldOrTheSceneStopsTheWorker) {
  struct {
    const char* name;
    bool scene_first;
  } cases[] = {{"world destroyed first", false}, {"scene destroyed first", true}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::weak_ptr<const mesh> watch;
    {
      auto s = std::make_unique<scene>();
      auto w = std::make_unique<physics_world>(*s);
      auto ball = big_ball();
      watch = ball;
      test::add_collider(*s, "Ball", std::move(ball), {0, 0, 5});
      // The first ray starts the worker and, passing the ball by, returns at once.
      EXPECT_FALSE(w->raycast({{0.1f, 0.2f, 0}, {0, 0, -1}}));
      EXPECT_EQ(w->flat_builds(), 0u);
      if (c.scene_first) s.reset();
      w.reset();
    }
    // Only a worker still running would hold the mesh now.
    EXPECT_TRUE(watch.expired());
  }
}

TEST(FlatTreeBuild, ColliderMovedDuringTheBuildStaysRight) {
  scene s;
  physics_world w(s), two_level(s);
  two_level.set_flat_tree_build(flat_tree_build::never);
  auto& still = test::add_collider(s, "Still", big_ball(), {0, 0, 5});
  auto& mover = test::add_collider(s, "Mover", test::cube_mesh(), {3, 0, 5});
  auto along_z = [](float x) { return ray{{x, 0.2f, 0}, {0, 0, 1}}; };
  ASSERT_EQ(w.raycast(along_z(3.1f))->object, &mover);  // starts the worker on the scene so far

  mover.transform().set_local_position({6, 0, 8});
  mover.transform().set_local_euler_angles({0, 30, 0});
  w.wait_for_flat_tree();
  struct {
    const char* name;
    float x;
    scene_object* object;
  } cases[] = {
      {"where the mover was", 3.1f, nullptr},
      {"where it went", 6.1f, &mover},
      {"the still ball", 0.1f, &still},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto hit = w.raycast(along_z(c.x));
    ASSERT_EQ(hit ? hit->object : nullptr, c.object);
    EXPECT_EQ(cast(w, along_z(c.x), inf), cast(two_level, along_z(c.x), inf));
  }
  EXPECT_EQ(w.flat_builds(), 1u);  // the rays after the wait took the tree
}

}  // namespace
}  // namespace bq

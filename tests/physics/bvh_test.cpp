#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/physics/mesh_bvh.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene.h"
#include "tests/physics/shapes.h"

namespace bq {
namespace {

constexpr float inf = std::numeric_limits<float>::infinity();

struct expected_hit {
  float distance;
  uint32_t triangle;
  vec3 normal;  // of the corners as placed, unnormalized
};

// Where the ray o + d t enters the box of corners a, b, c (each less o), or -1 if it misses it.
float box_entry(vec3 a, vec3 b, vec3 c, vec3 d) {
  const bvh_ray r({}, d);
  float t_in = 0, t_out = inf;
  for (int k = 0; k < 3; ++k) {
    float inv = _mm_cvtss_f32(r.inv[k]);
    float near = std::min({a[k], b[k], c[k]}) * inv, far = std::max({a[k], b[k], c[k]}) * inv;
    if (inv < 0) std::swap(near, far);
    t_in = std::max(t_in, near);
    t_out = std::min(t_out, far);
  }
  return t_in <= t_out * bvh::widen ? t_in : -1;
}

bool finite(vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Every triangle tried in turn, its corners placed by to_world if given: the answer the BVH
// has to reproduce. Same edge-side arithmetic, and a hit taken no nearer than the entry of its
// triangle's box, so the distances agree to the bit.
std::optional<expected_hit> brute_force(const mesh& m, vec3 o, vec3 d, float max_distance,
                                        const mat4* to_world = nullptr) {
  std::optional<expected_hit> best;
  auto side = [d](vec3 p, vec3 q) { return dot(d, cross(q - p, p + q)); };
  auto corner = [&](uint32_t t, int k) {
    vec3 p = m.positions[m.indices[3 * t + k]];
    return to_world ? to_world->transform_point(p) : p;
  };
  for (uint32_t t = 0; t < m.triangle_count(); ++t) {
    const vec3 pa = corner(t, 0), pb = corner(t, 1), pc = corner(t, 2);
    if (!finite(pa) || !finite(pb) || !finite(pc)) continue;
    vec3 a = pa - o, b = pb - o, c = pc - o;
    float w0 = side(a, b), w1 = side(b, c), w2 = side(c, a);
    bool inside = (w0 >= 0 && w1 >= 0 && w2 >= 0) || (w0 <= 0 && w1 <= 0 && w2 <= 0);
    vec3 n = cross(b - a, c - a);
    float det = dot(d, n);
    if (!inside || det == 0) continue;
    float dist = dot(a, n) / det, entry = box_entry(a, b, c, d);
    if (!(dist >= 0 && dist <= max_distance) || entry < 0) continue;
    dist = std::max(dist, entry);
    if (dist > max_distance) continue;
    if (!best || dist < best->distance) best = expected_hit{dist, t, cross(pb - pa, pc - pa)};
  }
  return best;
}

// Triangles of every size and slant, crossing each other, in a 10 unit box.
std::shared_ptr<const mesh> triangle_soup(test::rng& g, int count) {
  auto m = std::make_shared<mesh>();
  for (int i = 0; i < count; ++i) {
    vec3 centre = g.in_box(-5, 5);
    float size = g.uniform(0.05f, 1.5f);
    for (int k = 0; k < 3; ++k) {
      m->positions.push_back(centre + g.in_box(-size, size));
      m->indices.push_back(static_cast<uint32_t>(m->positions.size() - 1));
    }
  }
  return m;
}

TEST(MeshBvh, MatchesBruteForceOnRandomRays) {
  test::rng g(20240611);
  auto soup = triangle_soup(g, 3000);
  mesh_bvh tree(*soup);
  EXPECT_EQ(tree.triangle_count(), 3000u);
  int hits = 0, misses = 0;
  for (int i = 0; i < 4000; ++i) {
    SCOPED_TRACE(i);
    vec3 o = g.in_box(-8, 8), d = g.direction();
    float max_distance = i % 4 == 0 ? g.uniform(0, 10) : inf;
    auto want = brute_force(*soup, o, d, max_distance);
    auto got = tree.intersect(bvh_ray(o, d), max_distance);
    ASSERT_EQ(got.has_value(), want.has_value());
    if (!got) {
      ++misses;
      continue;
    }
    ++hits;
    ASSERT_EQ(got->triangle, want->triangle);
    ASSERT_EQ(got->distance, want->distance);
  }
  // The ray set has to exercise both outcomes to mean anything.
  EXPECT_GT(hits, 0);
  EXPECT_GT(misses, 0);
}

TEST(MeshBvh, ClosedMeshHasNoLeaks) {
  auto ball = test::sphere_mesh(2, 48, 96);
  mesh_bvh tree(*ball);
  test::rng g(7);
  for (int i = 0; i < 20000; ++i) {
    SCOPED_TRACE(i);
    vec3 o = g.direction() * g.uniform(0, 1.5f), d = g.direction();
    auto hit = tree.intersect(bvh_ray(o, d), inf);
    ASSERT_TRUE(hit);
    // The facets lie inside the true sphere by at most the tessellation sag.
    EXPECT_NEAR((o + d * hit->distance).length(), 2, 3e-3f);
  }
}

// Rays from afar aimed exactly along the edges of small triangles: each point lies on two
// triangles, and rounding must not let the ray slip between them (Moller-Trumbore's does,
// now and then, this far out). A ray through a corner exactly can still slip: the sides of
// all edges meeting there round independently.
TEST(MeshBvh, FarRaysThroughSharedEdgesHit) {
  auto ball = test::sphere_mesh(0.05f, 59, 58);
  mesh_bvh tree(*ball);
  struct {
    const char* name;
    vec3 origin;
  } cases[] = {
      {"two units off", {0.3f, 0.9f, -2}},
      {"twenty units off", {-4, 11, -16}},
      {"off axis", {1.7f, -0.2f, 0.4f}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    int rays = 0;
    for (uint32_t t = 0; t < ball->triangle_count(); t += 7) {
      vec3 a = ball->positions[ball->indices[3 * t]], b = ball->positions[ball->indices[3 * t + 1]];
      for (float f : {0.5f, 1.0f / 3, 0.9f}) {
        vec3 target = a + (b - a) * f;
        vec3 d = (target - c.origin).normalized();
        // Grazing rays along the outline touch the surface at a single edge, which rounding
        // may put on either side; only points facing the origin have to be met.
        if (dot(target.normalized(), d) > -0.2f) continue;
        auto hit = tree.intersect(bvh_ray(c.origin, d), inf);
        ASSERT_TRUE(hit) << "triangle " << t << " edge at " << f;
        // The target is on the surface, so the first hit cannot lie beyond it.
        EXPECT_LE(hit->distance, (target - c.origin).length() * (1 + 1e-5f));
        ++rays;
      }
    }
    EXPECT_GT(rays, 500);
  }
}

// The eight-lane walk tests both packets of a run at once, the four-lane one each in turn
// against a tmax the first may have lowered; the hits, ties and filtered owners included,
// have to come out the same to the bit.
TEST(MeshBvh, FourAndEightLaneWalksFindTheSameHits) {
  if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "no AVX2 on this machine";
  struct restore {
    bool was = mesh_bvh::wide_walks();
    ~restore() { mesh_bvh::set_wide_walks(was); }
  } keep;
  test::rng g(90210);
  auto soup = triangle_soup(g, 2000);
  auto ball = test::sphere_mesh(1.5f, 40, 80);
  const mat4 turn = mat4::trs({0.5f, -0.3f, 0.2f}, quat::euler(20, 50, 10), {1.2f, 0.8f, 1});
  // Owners 2 and 3 hold the same ball: every hit on it is a tie between them.
  const mesh_bvh::part parts[] = {
      {soup.get(), nullptr, 0}, {ball.get(), &turn, 2}, {ball.get(), &turn, 3}};
  mesh_bvh tree(parts);
  struct lane_hit {
    uint32_t bits, triangle, owner;
    vec3 normal;
    bool operator==(const lane_hit&) const = default;
    bool operator<(const lane_hit& o) const {
      return std::tie(owner, triangle, bits) < std::tie(o.owner, o.triangle, o.bits);
    }
  };
  auto as_lane = [](const mesh_bvh::hit& h) {
    return lane_hit{std::bit_cast<uint32_t>(h.distance), h.triangle, h.owner, h.normal};
  };
  int hits = 0, ties = 0;
  for (int i = 0; i < 3000; ++i) {
    SCOPED_TRACE(i);
    vec3 o = g.in_box(-8, 8), d = g.direction();
    if (i % 3 == 0) {
      // Aimed at a vertex of the ball, where several triangles meet at one distance.
      vec3 v = turn.transform_point(ball->positions[g.below(ball->positions.size())]);
      d = (v - o).normalized();
    }
    const float max_distance = i % 4 == 0 ? g.uniform(0, 10) : inf;
    const bool odd_only = i % 5 == 0;
    auto accept = [odd_only](uint32_t owner) { return !odd_only || owner % 2 == 1; };
    const bvh_ray r(o, d);
    auto cast = [&](bool wide) {
      mesh_bvh::set_wide_walks(wide);
      std::vector<lane_hit> all;
      tree.for_each_hit(r, max_distance, accept,
                        [&](const mesh_bvh::hit& h) { all.push_back(as_lane(h)); });
      std::sort(all.begin(), all.end());
      auto first = tree.intersect(r, max_distance, accept);
      return std::pair{first ? std::optional(as_lane(*first)) : std::nullopt, all};
    };
    auto [narrow_first, narrow_all] = cast(false);
    auto [wide_first, wide_all] = cast(true);
    ASSERT_EQ(narrow_first, wide_first);
    ASSERT_EQ(narrow_all, wide_all);
    if (narrow_first) {
      ++hits;
      // Of the two copies of the ball the lower owner wins, unless the filter left it out.
      if (narrow_first->owner == 3) {
        ASSERT_TRUE(odd_only);
      }
      ties += narrow_first->owner == 2;
    }
  }
  EXPECT_GT(hits, 500);
  EXPECT_GT(ties, 100);
}

TEST(MeshBvh, UnusableAndDegenerateTriangles) {
  const std::vector<vec3> tri = {{-1, -1, 1}, {1, -1, 1}, {0, 1, 1}};
  std::vector<uint32_t> forty;
  for (int i = 0; i < 40; ++i) forty.insert(forty.end(), {0, 1, 2});
  struct {
    const char* name;
    std::vector<vec3> positions;
    std::vector<uint32_t> indices;
    std::size_t kept;
    std::optional<uint32_t> hit;  // for a ray along +z through (0.1, 0.1)
  } cases[] = {
      {"empty", {}, {}, 0, std::nullopt},
      {"index out of range", tri, {0, 1, 9, 0, 1, 2}, 1, 1u},
      {"non-finite corner",
       {tri[0], tri[1], tri[2], {0, std::nanf(""), 1}},
       {0, 1, 3, 0, 1, 2},
       1,
       1u},
      {"ray in the triangle's plane",
       {{0.1f, -1, 0}, {0.1f, 1, 0}, {0.1f, 0, 5}},
       {0, 1, 2},
       1,
       std::nullopt},
      // Identical triangles cannot be split apart; the lowest index wins the tie.
      {"forty identical", tri, forty, 40, 0u},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    mesh m;
    m.positions = c.positions;
    m.indices = c.indices;
    mesh_bvh tree(m);
    EXPECT_EQ(tree.triangle_count(), c.kept);
    auto hit = tree.intersect(bvh_ray({0.1f, 0.1f, 0}, {0, 0, 1}), inf);
    ASSERT_EQ(hit.has_value(), c.hit.has_value());
    if (hit) {
      EXPECT_EQ(hit->triangle, *c.hit);
    }
  }
}

// A scene of colliders under random parents, some hidden, checked ray by ray against every
// collider's triangles placed in the world and tried one by one, through each way of building
// the world-space tree.
class RandomColliders : public testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) shapes.push_back(triangle_soup(g, 150));
    shapes.push_back(test::sphere_mesh(1.5f, 12, 24));
    for (int i = 0; i < 60; ++i) {
      scene_object* parent =
          i >= 10 ? objects[g.below(static_cast<uint32_t>(objects.size()))] : nullptr;
      auto& o = test::add_collider(s, "C" + std::to_string(i), shapes[g.below(4)], g.in_box(-6, 6),
                                   parent);
      o.transform().set_local_euler_angles(g.in_box(0, 360));
      o.transform().set_local_scale(
          {g.uniform(0.3f, 1.5f), g.uniform(0.3f, 1.5f), g.uniform(0.3f, 1.5f)});
      objects.push_back(&o);
    }
    worlds[0].set_flat_tree_build(flat_tree_build::on_first_ray);
    worlds[1].set_flat_tree_build(flat_tree_build::never);
  }

  // Hides some colliders, shows others and moves a few, as a running scene would.
  void shuffle() {
    for (int k = 0; k < 6; ++k) {
      auto* o = objects[g.below(60)];
      switch (g.below(3)) {
        case 0:
          o->set_active(!o->active_self());
          break;
        case 1:
          o->get_component<mesh_collider>()->enabled ^= true;
          break;
        default:
          o->transform().set_local_position(g.in_box(-6, 6));
          break;
      }
    }
  }

  struct expected {
    expected_hit hit;
    mesh_collider* collider;
  };
  // Each hit collider's nearest hit, nearest first, ties in scene order.
  std::vector<expected> brute_force_all(vec3 o, vec3 d) {
    std::vector<expected> out;
    for (auto* c : s.components_of<mesh_collider>()) {
      if (!c->is_active_and_enabled()) continue;
      if (auto h = bq::brute_force(*c->shared_mesh, o, d, inf, &c->transform().local_to_world()))
        out.push_back({*h, c});
    }
    std::stable_sort(out.begin(), out.end(), [](const expected& a, const expected& b) {
      return a.hit.distance < b.hit.distance;
    });
    return out;
  }

  test::rng g{99};
  scene s;
  // The world-space tree built on the first ray, never, and on a worker.
  physics_world worlds[3] = {physics_world{s}, physics_world{s}, physics_world{s}};
  std::vector<std::shared_ptr<const mesh>> shapes;
  std::vector<scene_object*> objects;
};

TEST_F(RandomColliders, MatchesBruteForceOverEveryCollider) {
  for (int batch = 0; batch < 10; ++batch) {
    shuffle();
    for (int i = 0; i < 60; ++i) {
      SCOPED_TRACE(testing::Message() << "batch " << batch << " ray " << i);
      ray r{g.in_box(-10, 10), g.direction()};
      // The casts normalize the direction; the reference has to see the same bits.
      const vec3 d = r.direction.normalized();
      auto want = brute_force_all(r.origin, d);
      for (const physics_world& w : worlds) {
        auto all = w.raycast_all(r);
        ASSERT_EQ(all.size(), want.size());
        for (std::size_t k = 0; k < all.size(); ++k) {
          EXPECT_EQ(all[k].collider, want[k].collider);
          EXPECT_EQ(all[k].object, &want[k].collider->object());
          EXPECT_EQ(all[k].distance, want[k].hit.distance);
          EXPECT_EQ(all[k].triangle, want[k].hit.triangle);
          EXPECT_EQ(all[k].point, r.origin + d * want[k].hit.distance);
          vec3 n = want[k].hit.normal.normalized();
          EXPECT_EQ(all[k].normal, dot(n, d) > 0 ? -n : n);
        }
        auto first = w.raycast(r);
        ASSERT_EQ(first.has_value(), !want.empty());
        if (!first) continue;
        EXPECT_EQ(first->collider, want[0].collider);
        EXPECT_EQ(first->distance, want[0].hit.distance);
        EXPECT_EQ(first->triangle, want[0].hit.triangle);
      }
    }
  }
}

}  // namespace
}  // namespace bq

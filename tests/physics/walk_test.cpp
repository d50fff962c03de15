#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <tuple>
#include <vector>

#include "platform/physics/avx2_region.h"
#include "platform/physics/bvh.h"
#include "tests/physics/shapes.h"

// The walk once more under AVX2, as mesh_bvh.cpp builds it, to hold it to the SSE walk.
BQ_AVX2_BEGIN
#define BQ_BVH_WALK_AVX2
#include "platform/physics/bvh_walk.inl"
#undef BQ_BVH_WALK_AVX2
BQ_AVX2_END

namespace bq {
namespace {

constexpr float inf = std::numeric_limits<float>::infinity();

bool ray_meets(const aabb& b, vec3 o, vec3 d, float tmax) {
  float lo = 0, hi = tmax;
  for (int a = 0; a < 3; ++a) {
    float t0 = (b.min[a] - o[a]) / d[a], t1 = (b.max[a] - o[a]) / d[a];
    lo = std::max(lo, std::min(t0, t1));
    hi = std::min(hi, std::max(t0, t1));
  }
  return lo <= hi;
}

std::vector<aabb> random_boxes(test::rng& g, int count) {
  std::vector<aabb> boxes;
  for (int i = 0; i < count; ++i) {
    vec3 c = g.in_box(-10, 10), e = g.in_box(0.01f, 1.0f);
    boxes.push_back({c - e, c + e});
  }
  return boxes;
}

TEST(BvhWalk, RunsOfLeavesHoldEveryBoxTheRayMeets) {
  test::rng g(515);
  auto boxes = random_boxes(g, 2000);
  struct {
    const char* name;
    uint32_t leaf_size, run;
  } cases[] = {{"one item, one leaf a child", 1, 1},
               {"four items, two leaves a child", 4, 2},
               {"three items, four leaves a child", 3, 4}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    bvh tree;
    tree.build(boxes, c.leaf_size, c.run);
    for (const auto& l : tree.leaves()) ASSERT_LE(l.count, c.leaf_size);
    for (int i = 0; i < 300; ++i) {
      vec3 o = g.in_box(-15, 15), d = g.direction();
      float tmax = i % 3 == 0 ? g.uniform(0, 20) : inf;
      std::vector<uint32_t> seen;
      tree.traverse(bvh_ray(o, d), tmax, [&](uint32_t first, uint32_t count, float&) {
        ASSERT_GE(count, 1u);
        ASSERT_LE(count, c.run);
        for (uint32_t k = first; k < first + count; ++k) {
          const bvh::leaf& l = tree.leaves()[k];
          for (uint32_t j = l.first; j < l.first + l.count; ++j) seen.push_back(tree.order()[j]);
        }
      });
      std::sort(seen.begin(), seen.end());
      ASSERT_TRUE(std::adjacent_find(seen.begin(), seen.end()) == seen.end());
      for (uint32_t b = 0; b < boxes.size(); ++b) {
        if (ray_meets(boxes[b], o, d, tmax)) {
          ASSERT_TRUE(std::binary_search(seen.begin(), seen.end(), b)) << "box " << b;
        }
      }
    }
  }
}

TEST(BvhWalk, RefitKeepsRunsWhole) {
  test::rng g(77);
  auto boxes = random_boxes(g, 500);
  bvh tree;
  tree.build(boxes, 4, 2);
  // Every box moves far, so a stale bound anywhere in a run loses the box.
  for (auto& b : boxes) {
    vec3 shift = g.in_box(-30, 30);
    b = {b.min + shift, b.max + shift};
  }
  tree.refit(boxes);
  for (uint32_t b = 0; b < boxes.size(); ++b) {
    vec3 target = boxes[b].center(), o = target - g.direction() * 50;
    vec3 d = (target - o).normalized();
    bool found = false;
    float tmax = inf;
    tree.traverse(bvh_ray(o, d), tmax, [&](uint32_t first, uint32_t count, float&) {
      for (uint32_t k = first; k < first + count; ++k) {
        const bvh::leaf& l = tree.leaves()[k];
        for (uint32_t j = l.first; j < l.first + l.count; ++j) found |= tree.order()[j] == b;
      }
    });
    ASSERT_TRUE(found) << "box " << b;
  }
}

// The eight-lane walk has to visit the same runs in the same order as the SSE one, under
// the same lowering of tmax, so hits never depend on the machine.
TEST(BvhWalk, WideWalkMatchesSseWalk) {
  if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "no AVX2 on this machine";
  test::rng g(31337);
  auto boxes = random_boxes(g, 3000);
  // Flat boxes too: the grazing widening has to act alike on both.
  for (int i = 0; i < 300; ++i) boxes[i].max.y = boxes[i].min.y;
  bvh tree;
  tree.build(boxes, 4, 2);
  std::size_t visited = 0;
  for (int i = 0; i < 2000; ++i) {
    SCOPED_TRACE(i);
    vec3 o = g.in_box(-15, 15), d = i % 5 == 0 ? vec3{0, 0, 1} : g.direction();
    if (i % 3 == 1) {
      // Leaving a box through its top face from a point on it: the ray touches the box at
      // distance zero, where entry and exit distances are equal.
      const aabb& b = boxes[g.below(static_cast<uint32_t>(boxes.size()))];
      o = {b.center().x, b.max.y, b.center().z};
      d.y = std::fabs(d.y) + 0.1f;
    }
    const bvh_ray r(o, d);
    const float start = i % 4 == 0 ? g.uniform(0, 20) : inf, found = g.uniform(5, 30);
    // Each run visited (first leaf, count, tmax on arrival), in order.
    auto run = [&](auto&& walk) {
      std::vector<std::tuple<uint32_t, uint32_t, float>> trace;
      float tmax = start;
      walk(tree.nodes(), r, tmax, [&](uint32_t first, uint32_t count, float& t) {
        trace.emplace_back(first, count, t);
        t = std::min(t, found);  // as if a hit had been found there
      });
      return trace;
    };
    auto narrow = run([](auto&&... a) { walk_sse::walk(a...); });
    auto wide = run([](auto&&... a) { walk_avx2::walk(a...); });
    ASSERT_EQ(narrow, wide);
    visited += narrow.size();
  }
  EXPECT_GT(visited, 2000u);  // the rays have to reach leaves for the comparison to mean much
}

}  // namespace
}  // namespace bq

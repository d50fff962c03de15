/*
 * Sweeps tubes along control points with sweep_tube and checks that the meshes are closed and face
 * outward. Straight, bent and coiled paths share one parameterized test. Separate tests measure
 * the radius along a taper, force a bend tighter than the radius, compare the curve with its
 * control points, and pass input too short to sweep.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/body/mesh_checks.h"
#include "tools/body/tube_sweep.h"

namespace bq::body {
namespace {

struct tube_case {
  const char* name;
  tube t;
};

void PrintTo(const tube_case& c, std::ostream* os) { *os << c.name; }

class swept_tube : public ::testing::TestWithParam<tube_case> {};

TEST_P(swept_tube, is_closed_and_faces_outward) {
  tri_mesh m = sweep_tube(GetParam().t);
  ASSERT_GT(m.triangle_count(), 0u);
  EXPECT_TRUE(test::is_closed(m));
  EXPECT_TRUE(test::has_unit_normals(m));
  EXPECT_EQ(test::facing_share(m), 1.0f);
}

// Radii are given either once for the whole path, as in the coil, or once per control point, as in
// the tapered bend.
INSTANTIATE_TEST_SUITE_P(
    tubes, swept_tube,
    ::testing::Values(
        tube_case{"straight", {{{0, 0, 0}, {0, 0.1f, 0}}, {0.01f}, 12, 4}},
        tube_case{
            "tapered_bend",
            {{{0, 0, 0}, {0.05f, 0.05f, 0}, {0.1f, 0, 0.02f}}, {0.006f, 0.01f, 0.004f}, 16, 8}},
        tube_case{"along_x", {{{0, 0, 0}, {0.2f, 0, 0}}, {0.01f}, 8, 2}},
        tube_case{"coil",
                  {{{0, 0, 0},
                    {0.05f, 0.02f, 0},
                    {0.05f, 0.04f, 0.05f},
                    {0, 0.06f, 0.05f},
                    {0, 0.08f, 0}},
                   {0.008f},
                   10,
                   8}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(tube, body_vertices_sit_at_the_radius_from_the_curve) {
  // A straight tube along y: every vertex between the caps lies at its radius from the axis.
  tube t{{{0, 0, 0}, {0, 0.1f, 0}}, {0.01f, 0.03f}, 12, 4};
  tri_mesh m = sweep_tube(t);
  int checked = 0;
  for (vec3 p : m.positions) {
    // Cap vertices beyond the two ends are skipped because the radius rule does not hold for them.
    // Vertices exactly at an end still count.
    if (p.y < 0 || p.y > 0.1f) continue;
    // The radius runs linearly from 0.01 to 0.03, so halfway up, at y 0.05, it is 0.02.
    float expected = 0.01f + 0.02f * (p.y / 0.1f);
    EXPECT_NEAR(std::hypot(p.x, p.z), expected, 1e-4f);
    ++checked;
  }
  // Twelve vertices around and five rings, the ends of four steps, make 60. Without this count the
  // test would pass if the filter skipped all vertices.
  EXPECT_GE(checked, 12 * 5);
}

TEST(tube, tight_bends_narrow_the_tube_instead_of_folding_it) {
  // A hairpin far tighter than the radius asked for.
  tube t{{{0, 0, 0}, {0.01f, 0.01f, 0}, {0.02f, 0, 0}}, {0.02f}, 12, 8};
  tri_mesh m = sweep_tube(t);
  EXPECT_TRUE(test::is_closed(m));
  // A tube folded through itself on the inside of the bend would turn some triangles the wrong way
  // and bring the share below one.
  EXPECT_EQ(test::facing_share(m), 1.0f);
}

TEST(tube, curve_passes_through_its_control_points) {
  std::vector<vec3> pts{{0, 0, 0}, {0.1f, 0.05f, 0}, {0.2f, 0, 0.1f}, {0.3f, 0.1f, 0}};
  // Whole parameters fall on control points, so 2.0 must return the third point. The last index,
  // 3, is the very end of the curve and must work too.
  for (size_t i = 0; i < pts.size(); ++i)
    EXPECT_LT(distance(curve_point(pts, float(i)), pts[i]), 1e-6f);
}

TEST(tube, too_few_points_make_nothing) {
  // A single point gives no direction to sweep along. The next line has enough points but no
  // radius at all.
  EXPECT_EQ(sweep_tube(tube{{{0, 0, 0}}, {0.01f}, 12, 4}).triangle_count(), 0u);
  EXPECT_EQ(sweep_tube(tube{{{0, 0, 0}, {0, 1, 0}}, {}, 12, 4}).triangle_count(), 0u);
}

}  // namespace
}  // namespace bq::body

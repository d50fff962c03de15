/*
 * Meshes signed distance shapes with extract_surface and checks the results against the shapes
 * themselves. Small builders fill one primitive each, and shape_of gathers primitives under one
 * blend value. The parameterized test then puts each named shape through the same closure, normal,
 * facing and distance checks at the cell size of its case. The separate tests cover the enclosed
 * volume, shapes that leave no solid, and how the triangle count follows the cell size.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/body/mesh_checks.h"
#include "tools/body/surface_nets.h"

namespace bq::body {
namespace {

sdf_primitive sphere(vec3 c, float r) {
  sdf_primitive p;
  p.kind = sdf_kind::sphere;
  p.center = c;
  p.radius = r;
  return p;
}

sdf_primitive capsule(vec3 a, vec3 b, float ra, float rb) {
  sdf_primitive p;
  p.kind = sdf_kind::capsule;
  p.from = a;
  p.to = b;
  p.radius = ra;
  p.radius_to = rb;
  return p;
}

// The half extents go into radii and the rounding into radius, the fields that hold the whole size
// of an ellipsoid and of a sphere.
sdf_primitive box(vec3 c, vec3 half, float round, vec3 euler) {
  sdf_primitive p;
  p.kind = sdf_kind::box;
  p.center = c;
  p.radii = half;
  p.radius = round;
  p.rotation = quat::euler(euler);
  return p;
}

sdf_primitive ellipsoid(vec3 c, vec3 radii, vec3 euler) {
  sdf_primitive p;
  p.kind = sdf_kind::ellipsoid;
  p.center = c;
  p.radii = radii;
  p.rotation = quat::euler(euler);
  return p;
}

struct solid_case {
  const char* name;
  sdf_shape shape;
  float cell;
};

// GoogleTest finds this by argument-dependent lookup, so a failure prints the case name instead of
// raw bytes.
void PrintTo(const solid_case& c, std::ostream* os) { *os << c.name; }

class solid_surface : public ::testing::TestWithParam<solid_case> {};

TEST_P(solid_surface, is_closed_outward_and_on_the_surface) {
  const solid_case& c = GetParam();
  tri_mesh m = extract_surface(c.shape, c.cell);
  // Stops here on an empty or nearly empty mesh, which the vertex loop below would pass without
  // checking anything.
  ASSERT_GT(m.triangle_count(), 100u);
  EXPECT_TRUE(test::is_closed(m));
  EXPECT_TRUE(test::has_unit_normals(m));
  EXPECT_EQ(test::facing_share(m), 1.0f);
  for (size_t i = 0; i < m.positions.size(); ++i) {
    // The allowed distance scales with the grid: cells of 0.004 let a vertex lie less than 0.002
    // from the surface. The 0.95 below lets a normal lean about 18 degrees from the gradient.
    ASSERT_LT(std::fabs(c.shape.distance(m.positions[i])), c.cell * 0.5f) << "vertex " << i;
    // The stored normal is the outward gradient where the vertex sits.
    ASSERT_GT(dot(m.normals[i], c.shape.normal(m.positions[i], c.cell * 0.1f)), 0.95f)
        << "vertex " << i;
  }
}

sdf_shape shape_of(std::initializer_list<sdf_primitive> prims, float blend = 0.01f) {
  sdf_shape s;
  s.primitives = prims;
  s.blend = blend;
  return s;
}

// The second sphere spans x from 0.01 to 0.07 and so breaks through the first one's surface at
// 0.05, leaving a dent with a sharp rim instead of an inner hollow.
sdf_shape carved() {
  sdf_shape s = shape_of({sphere({0, 0, 0}, 0.05f), sphere({0.04f, 0, 0}, 0.03f)});
  s.primitives[1].op = sdf_op::subtract;
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    shapes, solid_surface,
    ::testing::Values(
        solid_case{"sphere", shape_of({sphere({0.1f, 0.2f, -0.3f}, 0.05f)}), 0.004f},
        solid_case{"tapered_capsule",
                   shape_of({capsule({0, 0, 0}, {0.05f, 0.1f, 0.02f}, 0.02f, 0.01f)}), 0.003f},
        solid_case{"turned_box",
                   shape_of({box({0, 0, 0}, {0.04f, 0.02f, 0.03f}, 0.005f, {20, 30, 10})}), 0.003f},
        solid_case{"ellipsoid", shape_of({ellipsoid({0, 0, 0}, {0.06f, 0.02f, 0.04f}, {0, 45, 0})}),
                   0.003f},
        solid_case{"blended_pair",
                   shape_of({sphere({0, 0, 0}, 0.03f), sphere({0.045f, 0, 0}, 0.025f)}, 0.02f),
                   0.003f},
        solid_case{"carved_sphere", carved(), 0.003f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(surface, sphere_holds_its_volume) {
  // The enclosed volume, from the divergence theorem, matches the sphere's.
  const float r = 0.05f;
  tri_mesh m = extract_surface(shape_of({sphere({0, 0, 0}, r)}), 0.003f);
  double volume = 0;
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
         c = m.positions[m.indices[t + 2]];
    // Each triangle and the origin span a tetrahedron of signed volume. On a closed mesh the parts
    // outside the solid cancel, and inward winding would make the sum negative.
    volume += dot(a, cross(b, c)) / 6.0;
  }
  // The expected volume is about 5.24e-4 and the tolerance is 3 percent of it, since flat
  // triangles only approximate the sphere.
  EXPECT_NEAR(volume, 4.0 / 3.0 * 3.14159265 * r * r * r,
              0.03 * 4.0 / 3.0 * 3.14159265 * r * r * r);
}

TEST(surface, subtraction_alone_makes_nothing) {
  sdf_shape s = shape_of({sphere({0, 0, 0}, 0.05f)});
  s.primitives[0].op = sdf_op::subtract;
  EXPECT_EQ(extract_surface(s, 0.004f).triangle_count(), 0u);
  // A default shape has no primitives and must also give an empty mesh.
  EXPECT_EQ(extract_surface(sdf_shape{}, 0.004f).triangle_count(), 0u);
}

TEST(surface, finer_cells_give_more_triangles) {
  sdf_shape s = shape_of({sphere({0, 0, 0}, 0.05f)});
  // Halving the cell from 0.006 to 0.003 should give about four times the triangles. The bounds of
  // three and five leave room for how the grid happens to cut the sphere.
  size_t coarse = extract_surface(s, 0.006f).triangle_count();
  size_t fine = extract_surface(s, 0.003f).triangle_count();
  // Surface triangles grow with the square of the resolution.
  EXPECT_GT(fine, coarse * 3);
  EXPECT_LT(fine, coarse * 5);
}

}  // namespace
}  // namespace bq::body

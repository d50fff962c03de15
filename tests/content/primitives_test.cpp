/*
 * Loads a small JSON scene of primitive meshes and checks the mesh data that reaches the
 * renderers: bounds, matching vertex arrays, triangle winding and sharing between objects.
 */
#include <gtest/gtest.h>

#include "platform/content/scene_loader.h"
#include "platform/render/mesh_renderer.h"
#include "tests/content/probe.h"

namespace bq {
namespace {

TEST(Primitives, ShapesAreClosedUnitSizedAndWoundOutward) {
  auto classes = test::test_classes();
  auto r = load_scene_text(R"({"objects": [
      {"name": "cube", "mesh": {"primitive": "cube"}},
      {"name": "sphere", "mesh": {"primitive": "sphere"}},
      {"name": "cube again", "mesh": {"primitive": "cube"}}]})",
                           "shapes.json", classes);
  ASSERT_TRUE(r.ok());
  for (const char* name : {"cube", "sphere"}) {
    SCOPED_TRACE(name);
    auto m = r.scene->find_any(name)->get_component<mesh_renderer>()->mesh;
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name, name);
    auto b = m->bounds();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(b.min[axis], -0.5f, 1e-6f);
      EXPECT_NEAR(b.max[axis], 0.5f, 1e-6f);
    }
    // These checks stop the test on failure, because the loop below reads normals through position
    // indices and takes the indices three at a time.
    ASSERT_EQ(m->normals.size(), m->positions.size());
    ASSERT_EQ(m->uvs.size(), m->positions.size());
    ASSERT_GT(m->triangle_count(), 0u);
    ASSERT_EQ(m->indices.size() % 3, 0u);
    for (std::size_t i = 0; i < m->indices.size(); i += 3) {
      vec3 a = m->positions[m->indices[i]], p = m->positions[m->indices[i + 1]],
           c = m->positions[m->indices[i + 2]];
      // For a convex shape centred on the origin, a + p + c is three times the triangle's centre
      // and so points outward. A positive dot product means the corners wind outward; a zero-area
      // triangle gives zero and fails too.
      vec3 n = cross(p - a, c - a);
      EXPECT_GT(dot(n, a + p + c), 0) << "triangle " << i / 3 << " faces inward";
      EXPECT_GT(dot(n, m->normals[m->indices[i]]), 0) << "triangle " << i / 3;
    }
  }
  // Six square faces of two triangles each.
  EXPECT_EQ(r.scene->find_any("cube")->get_component<mesh_renderer>()->mesh->triangle_count(), 12u);
  // One shape per load, shared by every object that names it.
  EXPECT_EQ(r.scene->find_any("cube")->get_component<mesh_renderer>()->mesh,
            r.scene->find_any("cube again")->get_component<mesh_renderer>()->mesh);
}

}  // namespace
}  // namespace bq

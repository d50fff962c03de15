/*
 * Checks the ray queries of physics_world against small scenes where the right answer can be
 * worked out by hand. A test makes a scene, then a world over it, places simple meshes with
 * add_collider, and casts rays that mostly run along +z from z = 0, so a hit's distance equals the
 * world z of the surface. Many tests cast, change the scene and cast again on the same world, so
 * results left over from before the change would show. The later tests choose how the flat tree is
 * built before their first cast and read the build counters, which tell what work the rays caused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "tests/physics/shapes.h"

namespace bq {
namespace {

using test::add_collider;
using test::cube_mesh;

constexpr float inf = std::numeric_limits<float>::infinity();

// Along +z from the origin plane, slightly off the cube diagonals.
ray along_z(float x = 0.1f, float y = 0.2f, float z = 0) { return {{x, y, z}, {0, 0, 1}}; }

// Compares component by component, so a failure names the axis that is off.
void expect_near(vec3 a, vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(PhysicsRaycast, HitsComeNearestFirstOncePerCollider) {
  scene s;
  physics_world w(s);
  // The creation order, middle, near, far, differs from the order by distance, so results returned
  // in creation order would fail.
  auto& mid = add_collider(s, "Mid", cube_mesh(), {0, 0, 5});
  auto& near = add_collider(s, "Near", cube_mesh(), {0, 0, 2});
  auto& far = add_collider(s, "Far", cube_mesh(), {0, 0, 8});

  auto all = w.raycast_all(along_z());
  ASSERT_EQ(all.size(), 3u);  // each cube once, though the ray crosses two faces of each
  EXPECT_EQ(all[0].object, &near);
  EXPECT_EQ(all[1].object, &mid);
  EXPECT_EQ(all[2].object, &far);
  // A unit cube centred at z = 2 has its near face at 2 - 0.5 = 1.5.
  EXPECT_NEAR(all[0].distance, 1.5f, 1e-5f);
  EXPECT_NEAR(all[1].distance, 4.5f, 1e-5f);
  EXPECT_NEAR(all[2].distance, 7.5f, 1e-5f);
  EXPECT_EQ(all[0].collider, near.get_component<mesh_collider>());
  expect_near(all[0].point, {0.1f, 0.2f, 1.5f});
  expect_near(all[0].normal, {0, 0, -1});

  auto first = w.raycast(along_z());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->object, &near);
  // Exact equality on purpose: the single-hit and all-hits queries have to agree to the last bit,
  // and on the triangle as well.
  EXPECT_EQ(first->distance, all[0].distance);
  EXPECT_EQ(first->triangle, all[0].triangle);
}

TEST(PhysicsRaycast, NormalFacesTheRayFromEitherSide) {
  scene s;
  physics_world w(s);
  // The triangle's long side is the line x + y = 0, so (-0.3, -0.3) lies inside it.
  add_collider(s, "Sheet", test::triangle_mesh({-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}), {0, 0, 5});
  auto front = w.raycast(along_z(-0.3f, -0.3f));
  auto back = w.raycast({{-0.3f, -0.3f, 10}, {0, 0, -1}});
  ASSERT_TRUE(front && back);
  EXPECT_NEAR(front->distance, 5, 1e-5f);
  EXPECT_NEAR(back->distance, 5, 1e-5f);
  // One triangle has one winding, so opposite normals for the two rays mean the normal is turned
  // against the ray and not read off the winding.
  expect_near(front->normal, {0, 0, -1});
  expect_near(back->normal, {0, 0, 1});
}

struct hide_case {
  const char* name;
  // Hides the near cube (under its holder) from rays; `show` undoes it, where it can be undone.
  std::function<void(scene&, scene_object& holder, scene_object& near)> hide;
  // Empty for the cases that destroy something. Calling an empty std::function throws, so the loop
  // tests it first.
  std::function<void(scene_object& holder, scene_object& near)> show;
};

TEST(PhysicsRaycast, SkipsDisabledCollidersAndInactiveObjects) {
  const hide_case cases[] = {
      {"collider disabled",
       [](scene&, scene_object&, scene_object& n) {
         n.get_component<mesh_collider>()->enabled = false;
       },
       [](scene_object&, scene_object& n) { n.get_component<mesh_collider>()->enabled = true; }},
      {"object inactive", [](scene&, scene_object&, scene_object& n) { n.set_active(false); },
       [](scene_object&, scene_object& n) { n.set_active(true); }},
      {"parent inactive", [](scene&, scene_object& h, scene_object&) { h.set_active(false); },
       [](scene_object& h, scene_object&) { h.set_active(true); }},
      {"collider destroyed",
       [](scene& s, scene_object&, scene_object& n) {
         s.destroy(*n.get_component<mesh_collider>());
       },
       nullptr},
      {"object destroyed", [](scene& s, scene_object&, scene_object& n) { s.destroy(n); }, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets a fresh scene, as a destroyed collider or object cannot be brought back. The
    // world is declared after the scene it refers to and is therefore destroyed before it.
    scene s;
    physics_world w(s);
    auto& holder = s.create("Holder");
    auto& near = add_collider(s, "Near", cube_mesh(), {0, 0, 2}, &holder);
    auto& far = add_collider(s, "Far", cube_mesh(), {0, 0, 5});
    // This cast lets the world see the near cube before it is hidden, so the casts below have to
    // notice the change.
    ASSERT_EQ(w.raycast(along_z())->object, &near);

    // No end_frame follows, so even a destroyed collider or object has to vanish from the results
    // at once, not at the end of the frame.
    c.hide(s, holder, near);
    auto hit = w.raycast(along_z());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &far);
    auto all = w.raycast_all(along_z());
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].object, &far);
    if (!c.show) continue;
    c.show(holder, near);
    EXPECT_EQ(w.raycast(along_z())->object, &near);
  }
}

struct placement_case {
  const char* name;
  // Builds the collider to hit; the ray runs along +z through (0.1, 0.2).
  std::function<scene_object&(scene&)> build;
  // Measured from the ray's origin at z = 0.
  float distance;
  vec3 normal;
};

TEST(PhysicsRaycast, CollidersUnderRotationScaleAndParents) {
  const float r = std::sqrt(0.5f);  // half diagonal of a unit square
  const placement_case cases[] = {
      {"scaled",
       [](scene& s) -> scene_object& {
         auto& o = add_collider(s, "Box", cube_mesh(), {0, 0, 5});
         // Scaling z by 4 makes the half depth 2, so the near face moves from 4.5 to 5 - 2 = 3.
         o.transform().set_local_scale({1, 1, 4});
         return o;
       },
       3,
       {0, 0, -1}},
      {"rotated",
       [](scene& s) -> scene_object& {
         auto& o = add_collider(s, "Box", cube_mesh(), {0, 0, 5});
         // The turn points a vertical edge at the ray's origin plane, at x = 0 and z = 5 - r. The
         // ray passes 0.1 to the side, where the 45 degree face lies 0.1 further back: 5 - 0.7071
         // + 0.1 = 4.3929.
         o.transform().set_local_euler_angles({0, 45, 0});
         return o;
       },
       5 - r + 0.1f,
       {r, 0, -r}},
      {"under a rotated, non-uniformly scaled parent",
       [](scene& s) -> scene_object& {
         // The parent turns the child's offset along x into one along -z, and stretches
         // it in z.
         auto& p = s.create("Parent");
         p.transform().set_local_position({0, 0, 10});
         p.transform().set_local_euler_angles({0, 90, 0});
         // The scale applies before the turn: the child's offset 2 becomes 4 and then points along
         // -z, putting its centre at z = 10 - 4 = 6. Its half edge grows to 1 the same way, so the
         // near face is at 5.
         p.transform().set_local_scale({2, 1, 1});
         return add_collider(s, "Box", cube_mesh(), {2, 0, 0}, &p);
       },
       5,
       {0, 0, -1}},
      {"sloped face under a stretched parent",
       [](scene& s) -> scene_object& {
         // The stretch tilts the face normal away from the rotated one.
         auto& p = s.create("Parent");
         p.transform().set_local_position({0, 0, 10});
         // Before the stretch the face at x = 0.1 lies at z = 0.1 - r, which doubles to about
         // -1.2142, so the hit is at 8.7858. Normals scale by the inverse: (1, 0, -1) becomes (1,
         // 0, -0.5). Transforming it like a direction would give (1, 0, -2) and fail.
         p.transform().set_local_scale({1, 1, 2});
         auto& o = add_collider(s, "Box", cube_mesh(), {}, &p);
         o.transform().set_local_euler_angles({0, 45, 0});
         return o;
       },
       10 + 2 * (0.1f - r), vec3{1, 0, -0.5f}.normalized()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scene s;
    physics_world w(s);
    auto& target = c.build(s);
    auto hit = w.raycast(along_z());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &target);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    expect_near(hit->point, along_z().at(c.distance));
    expect_near(hit->normal, c.normal);
  }
}

TEST(PhysicsRaycast, MaxDistanceLimitsHits) {
  scene s;
  physics_world w(s);
  add_collider(s, "Near", cube_mesh(), {0, 0, 5});
  add_collider(s, "Far", cube_mesh(), {0, 0, 8});
  // The near face's distance is measured instead of written as 4.5, so the cases below can probe
  // the limit to the exact float.
  float d = w.raycast(along_z())->distance;
  struct {
    float max_distance;
    std::size_t hits;
  } cases[] = {{-1, 0}, {0, 0}, {std::nextafter(d, 0.0f), 0}, {d, 1}, {7, 1}, {inf, 2}};
  // The limit is inclusive: a limit of d hits, the next float below it does not. A limit of 7
  // falls between the faces at 4.5 and 7.5, and zero or negative limits give no hits.
  for (auto c : cases) {
    SCOPED_TRACE(c.max_distance);
    EXPECT_EQ(w.raycast_all(along_z(), c.max_distance).size(), c.hits);
    auto hit = w.raycast(along_z(), c.max_distance);
    EXPECT_EQ(hit.has_value(), c.hits > 0);
    if (hit) {
      // A limit may drop hits but must not alter the distance of those it keeps, hence the exact
      // comparison.
      EXPECT_EQ(hit->distance, d);
    }
  }
}

TEST(PhysicsRaycast, LinecastStaysOnTheSegment) {
  scene s;
  physics_world w(s);
  add_collider(s, "Box", cube_mesh(), {0, 0, 5});  // spans z 4.5 to 5.5
  struct {
    float from, to;
    bool hit;
    float distance;  // from `from`
  } cases[] = {
      {0, 4, false, 0},                           // stops short
      {0, 5, true, 4.5f},                         // reaches the near face
      {5, 10, true, 0.5f},  {10, 0, true, 4.5f},  // the far face, from inside and from behind
      {5.6f, 10, false, 0},                       // starts beyond
      {3, 3, false, 0},                           // no length
  };
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    // Distances come back in world units, not as a fraction of the segment: going from 10 to 0,
    // the face at z = 5.5 is met after 4.5.
    auto hit = w.linecast({0.1f, 0.2f, c.from}, {0.1f, 0.2f, c.to});
    ASSERT_EQ(hit.has_value(), c.hit);
    if (hit) {
      EXPECT_NEAR(hit->distance, c.distance, 1e-5f);
    }
  }
}

TEST(PhysicsRaycast, MissesReturnNothing) {
  scene s;
  physics_world w(s);
  EXPECT_FALSE(w.raycast(along_z()));  // nothing to hit yet
  add_collider(s, "Box", cube_mesh(), {0, 0, 5});
  // This collider stays in the scene for all the casts below, which have to cope with one that has
  // no geometry.
  s.create("Bare").add_component<mesh_collider>();         // no mesh and no renderer
  EXPECT_FALSE(w.raycast({{0.1f, 0.2f, 0}, {0, 0, -1}}));  // facing away
  // The cube ends at x = 0.5, so a ray at x = 0.6 goes by it.
  EXPECT_FALSE(w.raycast(along_z(0.6f, 0)));               // passing beside
  EXPECT_FALSE(w.raycast({{0.1f, 0.2f, 0}, {0, 0, 0}}));   // no direction
  EXPECT_TRUE(w.raycast_all(along_z(0.6f, 0)).empty());
}

// A world whose rays all take the two-level path, whose per-mesh BVHs these tests watch.
void two_level_only(physics_world& w) { w.set_flat_tree_build(flat_tree_build::never); }

TEST(PhysicsRaycast, FollowsMovesAndMeshChanges) {
  scene s;
  physics_world w(s);
  auto& box = add_collider(s, "Box", cube_mesh(), {0, 0, 5});
  EXPECT_NEAR(w.raycast(along_z())->distance, 4.5f, 1e-5f);

  box.transform().set_local_position({3, 0, 5});
  EXPECT_FALSE(w.raycast(along_z()));

  auto& parent = s.create("Parent");
  // With false the local position (3, 0, 5) is kept and is now read relative to the parent, as the
  // distance after the parent's moves confirms.
  box.transform().set_parent(&parent.transform(), false);
  EXPECT_FALSE(w.raycast(along_z()));
  // Two moves of the parent between casts: the child has to follow the last.
  parent.transform().set_local_position({-3, 0, 1});
  parent.transform().set_local_position({-3, 0, 3});
  // The child ends at (3, 0, 5) + (-3, 0, 3) = (0, 0, 8), with its near face at 7.5. Had it
  // stopped at the parent's first move, this would be 5.5.
  EXPECT_NEAR(w.raycast(along_z())->distance, 7.5f, 1e-5f);

  // An edge of 4 brings the near face to 8 - 2 = 6 without any move of the transform.
  box.get_component<mesh_collider>()->shared_mesh = cube_mesh(4);
  EXPECT_NEAR(w.raycast(along_z())->distance, 6, 1e-5f);
  EXPECT_TRUE(w.raycast(along_z(1.5f, 1.5f)));  // only the bigger cube reaches here

  // A collider that takes its renderer's mesh follows the renderer, even one set late.
  auto& shown = s.create("Shown");
  shown.transform().set_local_position({0, 0, 2});
  auto* renderer = shown.add_component<mesh_renderer>();
  shown.add_component<mesh_collider>();
  // Neither the new collider nor its renderer has a mesh yet, so the box behind it is still the
  // first hit.
  EXPECT_NEAR(w.raycast(along_z())->distance, 6, 1e-5f);
  renderer->mesh = cube_mesh();
  EXPECT_NEAR(w.raycast(along_z())->distance, 1.5f, 1e-5f);
  // Taking the mesh away again has to uncover the box at 6.
  renderer->mesh = nullptr;
  EXPECT_NEAR(w.raycast(along_z())->distance, 6, 1e-5f);
}

TEST(PhysicsRaycast, MeshSharedByCollidersBuildsOneBvh) {
  scene s;
  physics_world w(s);
  auto shared = cube_mesh();
  add_collider(s, "Own", shared, {0, 0, 5});
  auto& shown = s.create("Shown");
  shown.transform().set_local_position({3, 0, 5});
  shown.add_component<mesh_renderer>()->mesh = shared;
  shown.add_component<mesh_collider>();  // uses the renderer's mesh, the same one
  // Set before the first cast, so that no ray of this test takes the flat path and the counts
  // below cover them all.
  two_level_only(w);

  ASSERT_TRUE(w.raycast(along_z()));
  ASSERT_TRUE(w.raycast(along_z(3.1f)));
  EXPECT_EQ(w.bvh_builds(), 1u);
  EXPECT_EQ(w.cached_bvhs(), 1u);

  // A second call to cube_mesh makes a separate mesh with equal contents. It gets its own BVH, so
  // sharing goes by mesh object and not by shape.
  add_collider(s, "Other", cube_mesh(), {6, 0, 5});
  ASSERT_TRUE(w.raycast(along_z(6.1f)));
  EXPECT_EQ(w.bvh_builds(), 2u);
  EXPECT_EQ(w.cached_bvhs(), 2u);
}

TEST(PhysicsRaycast, BuildsOnlyWhenARayReachesTheColliderBox) {
  scene s;
  physics_world w(s);
  // Triangles fill only the lower left half of their boxes.
  auto half = [] { return test::triangle_mesh({-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}); };
  // Two calls to half give A and B separate meshes, so the build count shows whether B's tree has
  // been built.
  add_collider(s, "A", half(), {0, 0, 5});
  add_collider(s, "B", half(), {10, 0, 5});
  two_level_only(w);

  EXPECT_TRUE(w.raycast(along_z(-0.5f, -0.5f)));
  EXPECT_EQ(w.raycast_all(along_z(-0.5f, -0.5f)).size(), 1u);
  // A's box ends at x = 1 and B's starts at x = 9, so x = 8.5 reaches neither and must cause no
  // build.
  EXPECT_FALSE(w.raycast(along_z(8.5f, 0)));  // between the boxes
  EXPECT_EQ(w.bvh_builds(), 1u);

  // Relative to B the ray is at (0.5, 0.5), beyond the long side x + y = 0. Reaching the box is
  // enough to build the tree, even though the triangle is missed.
  EXPECT_FALSE(w.raycast(along_z(10.5f, 0.5f)));  // inside B's box, outside its triangle
  EXPECT_EQ(w.bvh_builds(), 2u);
}

TEST(PhysicsRaycast, ForgetsBvhsOfFreedMeshes) {
  scene s;
  physics_world w(s);
  auto shape = cube_mesh();
  std::weak_ptr<const mesh> watch = shape;
  // Moving the pointer in leaves the test with just the weak one, so it does not keep the mesh
  // alive itself.
  auto& box = add_collider(s, "Box", std::move(shape), {0, 0, 5});
  two_level_only(w);
  ASSERT_TRUE(w.raycast(along_z()));
  EXPECT_EQ(w.cached_bvhs(), 1u);

  s.destroy(box);
  s.end_frame();
  EXPECT_FALSE(w.raycast(along_z()));
  // Expiry shows that the world's cache holds no owning reference that would outlast the collider.
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(w.cached_bvhs(), 0u);
}

TEST(PhysicsRaycast, FlatTreeFollowsAncestorsAndRendererMeshes) {
  scene s;
  physics_world w(s);
  w.set_flat_tree_build(flat_tree_build::on_first_ray);
  auto& top = s.create("Top");
  auto& middle = s.create("Middle", &top);
  auto& box = add_collider(s, "Box", cube_mesh(), {0, 0, 5}, &middle);
  auto& shown = s.create("Shown");
  shown.transform().set_local_position({5, 0, 5});
  auto* renderer = shown.add_component<mesh_renderer>();
  renderer->mesh = cube_mesh();
  shown.add_component<mesh_collider>();
  EXPECT_NEAR(w.raycast(along_z())->distance, 4.5f, 1e-5f);
  EXPECT_EQ(w.flat_builds(), 1u);

  top.transform().set_local_position({5, 0, 0});  // two levels above the box
  // Box now coincides with Shown at (5, 0, 5), so both are hit at the same distance. The box,
  // created first, is the one expected.
  EXPECT_EQ(w.raycast(along_z(5.1f))->object, &box);
  EXPECT_FALSE(w.raycast(along_z()));

  // An edge of 3 reaches x = 5 + 1.5 = 6.5, while the box ends at 5.5.
  renderer->mesh = cube_mesh(3);
  auto wide = w.raycast_all(along_z(6.2f));
  ASSERT_EQ(wide.size(), 1u);  // only the bigger cube reaches x = 6.2
  EXPECT_EQ(wide[0].object, &shown);
  renderer->mesh = nullptr;
  EXPECT_TRUE(w.raycast_all(along_z(6.2f)).empty());
}

TEST(PhysicsRaycast, MovingColliderStaysOutsideTillItStops) {
  scene s;
  physics_world w(s);
  w.set_flat_tree_build(flat_tree_build::on_first_ray);
  auto& still = add_collider(s, "Still", cube_mesh(), {0, 0, 5});
  auto& moving = add_collider(s, "Moving", cube_mesh(), {3, 0, 5});
  EXPECT_EQ(w.raycast(along_z())->object, &still);
  for (int frame = 0; frame < 4; ++frame) {
    float x = 3.0f + static_cast<float>(frame);
    // Both x and z grow by one a frame, so a hit at an outdated place would show as a miss or as a
    // wrong distance.
    moving.transform().set_local_position({x, 0, 5 + static_cast<float>(frame)});
    auto h = w.raycast(along_z(x + 0.1f));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->object, &moving);
    EXPECT_NEAR(h->distance, 4.5f + static_cast<float>(frame), 1e-5f);
    EXPECT_EQ(w.raycast(along_z())->object, &still);
  }
  EXPECT_EQ(w.flat_builds(), 1u);  // moves every ray: no rebuild
  EXPECT_EQ(w.bvh_builds(), 1u);   // the moving collider's mesh, on the two-level path

  // Two rays without a change between them: the moves have stopped.
  w.raycast(along_z());
  w.raycast(along_z());
  // The second build takes in the moved collider where it stopped, at (6, 0, 8), which gives 8 -
  // 0.5 = 7.5 below.
  EXPECT_EQ(w.flat_builds(), 2u);
  EXPECT_NEAR(w.raycast(along_z(6.1f))->distance, 7.5f, 1e-5f);
  // Being part of the flat tree must not keep a disabled collider visible to rays.
  moving.get_component<mesh_collider>()->enabled = false;
  EXPECT_FALSE(w.raycast(along_z(6.1f)));
}

}  // namespace
}  // namespace bq

/*
 * Tests what the scene loader builds from one larger fixture scene and from short texts given in
 * the code. The fixture loads the file anew for each test and offers lookups that report a missing
 * object or component and carry on, so a test can read through the scene without null checks. The
 * checks go from the object tree through templates, materials and references to glTF meshes, whose
 * geometry is mirrored in z on the way into the engine.
 */
#include <gtest/gtest.h>

#include "platform/content/scene_loader.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/mesh_renderer.h"
#include "tests/content/probe.h"

namespace bq {
namespace {

using test::probe;

std::string listed(const std::vector<content_error>& errors) {
  std::string s;
  for (auto& e : errors) s += e.to_string() + "\n";
  return s;
}

// For values that pass through rotations and pick up rounding. Values that are copied or only
// change sign are compared exactly elsewhere in these tests.
void expect_near(vec3 a, vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// tests/fixtures/content/scene.json: templates, references, materials, glTF meshes and a glTF
// hierarchy.
class FixtureScene : public ::testing::Test {
 protected:
  // The load runs in the constructor, where assertions that return early cannot be used, so errors
  // are kept in the result and checked in a test. BQ_SOURCE_DIR has to be a string literal, as it
  // is joined to the path by literal concatenation.
  FixtureScene()
      : result(load_scene_file(BQ_SOURCE_DIR "/tests/fixtures/content/scene.json", classes)) {}
  // Returns a reference, so it needs an object even when the lookup fails. It then records a
  // failure and adds a new object called "missing" to the scene, which lets the test run on
  // instead of crashing.
  scene_object& at(const char* path) {
    auto* o = result.scene->find_any(path);
    if (!o) ADD_FAILURE() << "no object " << path;
    return o ? *o : result.scene->create("missing");
  }
  // Works like at: a missing component is recorded as a failure and then added, so the reference
  // is valid. With a wrong path both failures appear, first for the object and then for the
  // component.
  template <class T>
  T& part(const char* path) {
    auto* c = at(path).get_component<T>();
    if (!c) ADD_FAILURE() << path << " lacks a component";
    return c ? *c : *at(path).add_component<T>();
  }
  std::vector<std::string> child_names(const char* path) {
    std::vector<std::string> names;
    for (auto* t : at(path).transform().children()) names.push_back(t->object().name);
    return names;
  }

  // Must stay declared before the result. Members are initialized in the order of declaration, and
  // the constructor passes the registry to the load that fills the result.
  class_registry classes = test::test_classes();
  load_result result;
};

TEST_F(FixtureScene, LoadsWithoutErrors) {
  EXPECT_TRUE(result.ok()) << listed(result.errors);
  EXPECT_EQ(result.scene->name, "fixture");
  std::vector<std::string> roots;
  for (auto* o : result.scene->roots()) roots.push_back(o->name);
  EXPECT_EQ(roots,
            (std::vector<std::string>{"CameraSystem", "Stomach_", "Liver_", "Body", "Split"}));
}

TEST_F(FixtureScene, TransformsAndHierarchy) {
  auto& t = at("Stomach_").transform();
  EXPECT_EQ(t.local_position(), (vec3{1, 2, 3}));
  expect_near(t.local_euler_angles(), {0, 90, 0});
  EXPECT_EQ(t.local_scale(), (vec3{2, 2, 2}));
  // "Main Camera" is found by its bare name although it is not a root. The reference test reaches
  // the same object by its full path.
  EXPECT_EQ(at("Main Camera").parent(), &at("CameraSystem"));
  EXPECT_EQ(at("Main Camera").transform().local_position(), (vec3{0, 1, -10}));
  EXPECT_EQ(at("Stomach_/Pin").transform().local_rotation(), (quat{0, 0, 1, 0}));
  // Template children come first, then the instance's own.
  EXPECT_EQ(child_names("Stomach_"), (std::vector<std::string>{"Label", "Pin"}));
  EXPECT_EQ(child_names("Liver_"), (std::vector<std::string>{"Label"}));
  EXPECT_FALSE(at("Liver_").active_self());
  EXPECT_TRUE(at("Stomach_").active_self());
}

TEST_F(FixtureScene, TemplatesMergeComponentsByType) {
  std::vector<std::string> classes_on;
  for (auto& c : at("Stomach_").components()) classes_on.emplace_back(c->class_name());
  // The order is part of the check: merging must not duplicate a component type or move the
  // renderer forward.
  EXPECT_EQ(classes_on, (std::vector<std::string>{"mesh_collider", "probe", "mesh_renderer"}));
  auto& stomach = part<probe>("Stomach_");
  EXPECT_EQ(stomach.count, 2);       // organ over part
  EXPECT_EQ(stomach.label, "part");  // kept from part
  EXPECT_FALSE(stomach.enabled);     // the instance's
  // "Liver_" shares the template values but not what "Stomach_" set for itself. Had the instance's
  // "enabled" been written into the template, it would be false here too.
  auto& liver = part<probe>("Liver_");
  EXPECT_EQ(liver.count, 2);
  EXPECT_TRUE(liver.enabled);
  EXPECT_FALSE(liver.target);
}

TEST_F(FixtureScene, MaterialsAreSharedByName) {
  auto skin = part<mesh_renderer>("Stomach_").shared_material();
  auto xray = part<mesh_renderer>("Liver_").shared_material();
  ASSERT_TRUE(skin && xray);
  EXPECT_EQ(skin->name, "Skin");
  EXPECT_EQ(skin->shader, shader_kind::lit);
  EXPECT_EQ(skin->color, (color{1, 0.8f, 0.7f, 1}));
  EXPECT_EQ(xray->shader, shader_kind::faded);
  EXPECT_EQ(xray->color, (color{0.6f, 0.8f, 1, 0.3f}));
  auto& p = part<probe>("Stomach_");
  // Compares shared pointers, so the probe's list must hold the very materials that the renderers
  // use, not equal copies.
  EXPECT_EQ(p.materials, (std::vector<std::shared_ptr<material>>{skin, xray}));
}

TEST_F(FixtureScene, ReferencesResolveForwardByNameAndByPath) {
  auto& p = part<probe>("Stomach_");
  EXPECT_EQ(p.target.get(), &at("Liver_"));  // later in the file, and inactive
  EXPECT_EQ(p.eye.get(), &part<camera>("CameraSystem/Main Camera"));
  // In this path the first "Body" is the scene's object and the second the glTF node below it. The
  // target exists only once the glTF hierarchy has been built, so references must be resolved
  // after that.
  EXPECT_EQ(p.anchor.get(), &at("Body/Body/Heart_").transform());
  EXPECT_TRUE(part<camera>("Main Camera").orthographic);
  EXPECT_EQ(part<camera>("Main Camera").orthographic_size, 5);
}

TEST_F(FixtureScene, GltfMeshesAreSharedAcrossObjects) {
  // Stomach_ and Liver_ are two glTF nodes of one glTF mesh.
  auto tri = part<mesh_renderer>("Stomach_").mesh;
  ASSERT_NE(tri, nullptr);
  EXPECT_EQ(tri->name, "Triangle");
  EXPECT_EQ(tri->triangle_count(), 1u);
  // These are pointer comparisons. Objects that name nodes directly, the nodes of an instantiated
  // hierarchy and the collider must all share one mesh, so the geometry is held once.
  EXPECT_EQ(part<mesh_renderer>("Liver_").mesh, tri);
  EXPECT_EQ(part<mesh_renderer>("Body/Body/Stomach_").mesh, tri);
  EXPECT_EQ(part<mesh_renderer>("Body/Body/Liver_").mesh, tri);
  EXPECT_EQ(part<mesh_collider>("Stomach_").collision_mesh(), tri);
  auto split = part<mesh_renderer>("Split").mesh;
  ASSERT_NE(split, nullptr);
  EXPECT_EQ(split->triangle_count(), 1u);
  EXPECT_EQ(split->indices, (std::vector<uint32_t>{0, 2, 1}));
}

TEST_F(FixtureScene, GltfHierarchyIsInstantiatedBelowTheObject) {
  EXPECT_EQ(child_names("Body"), (std::vector<std::string>{"Body"}));
  EXPECT_EQ(child_names("Body/Body"),
            (std::vector<std::string>{"Stomach_", "Liver_", "Heart_", "Empty_"}));
  // glTF: Body at (0, 1, 2) turned 90 degrees about y (right-handed); Stomach_ at
  // (1, 0, 0) in it lands at (0, 1, 1), Liver_ at (0, 0, 3) scaled 2 at (3, 1, 2).
  // Mirrored in z for the engine:
  expect_near(at("Body/Body").transform().position(), {0, 1, -2});
  expect_near(at("Body/Body/Stomach_").transform().position(), {0, 1, -1});
  expect_near(at("Body/Body/Liver_").transform().position(), {3, 1, -2});
  expect_near(at("Body/Body/Liver_").transform().lossy_scale(), {2, 2, 2});
  // The engine's forward is local +z, which is -z in the glTF file after mirroring. The 90 degree
  // turn about y takes -z to -x, and mirroring z leaves that as (-1, 0, 0).
  expect_near(at("Body/Body").transform().forward(), {-1, 0, 0});
  auto& heart = part<mesh_renderer>("Body/Body/Heart_");
  ASSERT_TRUE(heart.mesh && heart.shared_material());
  EXPECT_EQ(heart.mesh->name, "Quad");
  EXPECT_EQ(heart.shared_material()->name, "Muscle");
  EXPECT_EQ(heart.shared_material()->shader, shader_kind::lit);
  EXPECT_EQ(heart.shared_material()->color, (color{0.8f, 0.1f, 0.1f, 1}));
  // Nodes can become objects without a renderer, and the lookup then gives null. It is called
  // directly here because part would record a failure and add the component.
  EXPECT_EQ(at("Body/Body/Empty_").get_component<mesh_renderer>(), nullptr);
  EXPECT_EQ(at("Body/Body").get_component<mesh_renderer>(), nullptr);
}

TEST_F(FixtureScene, GltfGeometryIsMirroredIntoTheEngineSpace) {
  // The triangle is (0,0,0.5) (1,0,0.5) (0,1,0.5) facing +z in the file.
  auto& tri = *part<mesh_renderer>("Stomach_").mesh;
  // Mirroring negates z in positions and normals alike: 0.5 becomes -0.5, and the normal +z
  // becomes -z. Mirroring also flips the winding, so each triangle's last two indices are swapped
  // and 0, 1, 2 becomes 0, 2, 1.
  EXPECT_EQ(tri.positions, (std::vector<vec3>{{0, 0, -0.5f}, {1, 0, -0.5f}, {0, 1, -0.5f}}));
  EXPECT_EQ(tri.normals, (std::vector<vec3>{{0, 0, -1}, {0, 0, -1}, {0, 0, -1}}));
  EXPECT_EQ(tri.indices, (std::vector<uint32_t>{0, 2, 1}));
  // The winding still agrees with the normals the way ray casts compute them.
  vec3 a = tri.positions[tri.indices[0]], b = tri.positions[tri.indices[1]],
       c = tri.positions[tri.indices[2]];
  // With the swapped indices b - a is (0, 1, 0) and c - a is (1, 0, 0). Their cross product is (0,
  // 0, -1), and its dot product with the normal is 1. Without the swap it would be -1, and the
  // face would point away from its normal.
  EXPECT_GT(dot(cross(b - a, c - a), tri.normals[0]), 0);
  // The quad keeps its UVs and reads normalized 8-bit colours.
  auto& quad = *part<mesh_renderer>("Body/Body/Heart_").mesh;
  // The swap is done per triangle: undoing it gives 0, 1, 2 and 0, 2, 3, two triangles that share
  // the edge between vertices 0 and 2.
  EXPECT_EQ(quad.indices, (std::vector<uint32_t>{0, 2, 1, 0, 3, 2}));
  EXPECT_EQ(quad.uvs, (std::vector<vec2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
  EXPECT_EQ(quad.colors,
            (std::vector<color>{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 0}}));
  // Missing normals stay an empty list, so code that reads a mesh cannot count on one normal per
  // vertex.
  EXPECT_TRUE(quad.normals.empty());
  EXPECT_TRUE(quad.submeshes.empty());
}

TEST(Loader, SceneTextWithoutObjectsIsAnEmptyScene) {
  auto classes = test::test_classes();
  auto r = load_scene_text(R"({"name": "blank"})", "blank.json", classes);
  EXPECT_TRUE(r.ok()) << listed(r.errors);
  EXPECT_EQ(r.scene->name, "blank");
  EXPECT_TRUE(r.scene->objects().empty());
  // Without a "name" the scene is named after its file.
  EXPECT_EQ(load_scene_text("{}", "dir/lobby.json", classes).scene->name, "lobby");
}

TEST(Loader, PostSetHooksRunWhenFieldsAreLoaded) {
  auto classes = test::test_classes();
  auto r = load_scene_text(R"({"objects": [{"name": "A", "components": [
      {"type": "probe", "fields": {"count": 4, "target": "B"}}]}, {"name": "B"}]})",
                           "hooks.json", classes);
  ASSERT_TRUE(r.ok()) << listed(r.errors);
  auto* p = r.scene->find_any("A")->get_component<probe>();
  // The hook ran once, after the value was stored, as it saw 4. Setting the target as well added
  // no call to the list.
  EXPECT_EQ(p->calls, std::vector<std::string>{"count_changed(4)"});
  EXPECT_EQ(p->target.get(), r.scene->find_any("B"));
}

}  // namespace
}  // namespace bq

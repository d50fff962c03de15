/*
 * Writes glTF files with gltf_writer, loads them through a scene object and checks the errors, or
 * the meshes and transforms that come out. Loading goes from glTF's right-handed space to the
 * engine's by negating z, so expected positions have z flipped and each triangle has its last two
 * corners swapped. The table of broken files edits the JSON of a valid triangle, one fault per
 * row. The remaining tests cover node poses, the binary form, meshes of several primitives and the
 * sharing of meshes within one load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/content/scene_loader.h"
#include "platform/core/mat4.h"
#include "platform/render/mesh_renderer.h"
#include "tests/content/gltf_writer.h"
#include "tests/content/probe.h"

namespace bq {
namespace {

using nlohmann::json;
using test::gltf_writer;

// One indented line for each error, shown when a check fails.
std::string listed(const std::vector<content_error>& errors) {
  std::string s;
  for (auto& e : errors) s += "  " + e.to_string() + "\n";
  return s;
}

// Converts a point between glTF's space and the engine's. Negating z twice gives back the
// original, so the same function serves in both directions.
vec3 mirrored(vec3 v) { return {v.x, v.y, -v.z}; }

class Gltf : public ::testing::Test {
 protected:
  // Loads a scene of one object "A" with the given keys, beside the written files.
  load_result load(const std::string& keys) {
    // The keys are pasted in after the name, so they must be complete "key": value pairs without
    // outer braces. No scene.json is written: its path names the scene and places it in the folder
    // where relative glTF names are found.
    return load_scene_text(R"({"objects": [{"name": "A", )" + keys + "}]}", dir / "scene.json",
                           classes);
  }
  // Gives null when the object, its renderer or the mesh is absent, so callers check for that
  // first. The pointer does not own the mesh, so the load result must outlive its use.
  const mesh* mesh_of(const load_result& r, const char* path) {
    auto* o = r.scene->find_any(path);
    auto* renderer = o ? o->get_component<mesh_renderer>() : nullptr;
    return renderer ? renderer->mesh.get() : nullptr;
  }

  // GoogleTest makes a new fixture object for each test, so this runs once per test, while that
  // test is the current one, and hands it an empty folder.
  std::filesystem::path dir = test::test_folder();
  class_registry classes = test::test_classes();
};

// One way of breaking the triangle file: the edit, the exact pointer of the error wanted and a
// fragment of its message.
struct hostile_case {
  const char* what;
  std::function<void(gltf_writer&)> change;
  const char* pointer;
  const char* message;
};

// Broken files are reported at the broken spot, and nothing reads outside what the file holds.
TEST_F(Gltf, HostileFilesAreReportedNotTrusted) {
  // The edits rely on the layout of the triangle file. Accessor 0 and buffer view 0 are the
  // positions, 36 bytes; accessor 1 and view 1 are three 16-bit indices, 6 bytes. Together they
  // make a buffer of 42 bytes, so a view length of 4000 runs past its end. There is one mesh with
  // one primitive, and one node.
  const hostile_case cases[] = {
      {"view past its buffer", [](gltf_writer& w) { w.doc["bufferViews"][0]["byteLength"] = 4000; },
       "/bufferViews/0", "run past the end of buffer 0"},
      {"view offset past its buffer",
       [](gltf_writer& w) { w.doc["bufferViews"][0]["byteOffset"] = 1ull << 40; }, "/bufferViews/0",
       "run past the end of buffer 0"},
      {"accessor view out of range",
       [](gltf_writer& w) { w.doc["accessors"][0]["bufferView"] = 9; }, "/accessors/0/bufferView",
       "buffer view index 9 is out of range"},
      {"view buffer out of range", [](gltf_writer& w) { w.doc["bufferViews"][0]["buffer"] = 3; },
       "/bufferViews/0/buffer", "buffer index 3 is out of range"},
      {"accessor offset past its view",
       [](gltf_writer& w) { w.doc["accessors"][0]["byteOffset"] = 36; }, "/accessors/0",
       "3 elements from byte 36 do not fit"},
      {"accessor without a buffer view",
       [](gltf_writer& w) {
         // glTF lets an accessor without a buffer view stand for zeros. Its count is then backed
         // by no bytes at all, and 4294967295 elements could be asked for by a tiny file, so the
         // loader is expected to refuse it.
         w.doc["accessors"][0].erase("bufferView");
         w.doc["accessors"][0]["count"] = 4294967295u;
       },
       "/accessors/0", "an accessor needs a buffer view"},
      {"huge element count", [](gltf_writer& w) { w.doc["accessors"][0]["count"] = 4294967295u; },
       "/accessors/0", "4294967295 elements from byte 0 do not fit"},
      {"stride shorter than an element",
       [](gltf_writer& w) { w.doc["bufferViews"][0]["byteStride"] = 4; },
       "/bufferViews/0/byteStride", "stride 4 is shorter than an element (12 bytes)"},
      {"position accessor out of range",
       [](gltf_writer& w) { w.doc["meshes"][0]["primitives"][0]["attributes"]["POSITION"] = 9; },
       "/meshes/0/primitives/0/attributes/POSITION", "accessor index 9 is out of range"},
      {"positions of two components",
       [](gltf_writer& w) { w.doc["accessors"][0]["type"] = "VEC2"; }, "/accessors/0/type",
       "POSITION needs 3 to 3 components"},
      {"positions as shorts", [](gltf_writer& w) { w.doc["accessors"][0]["componentType"] = 5123; },
       "/accessors/0/componentType", "POSITION cannot use component type 5123"},
      {"indices as floats", [](gltf_writer& w) { w.doc["accessors"][1]["componentType"] = 5126; },
       "/accessors/1/componentType", "indices cannot use component type 5126"},
      {"sparse accessor",
       [](gltf_writer& w) {
         // Sparse data replaces some of an accessor's elements. Reading on without it would give
         // wrong positions with no notice, so an error is wanted.
         w.doc["accessors"][0]["sparse"] = {
             {"count", 1},
             {"indices", {{"bufferView", 1}, {"componentType", 5123}}},
             {"values", {{"bufferView", 0}}}};
       },
       "/accessors/0/sparse", "sparse accessors are not supported"},
      {"line primitive", [](gltf_writer& w) { w.doc["meshes"][0]["primitives"][0]["mode"] = 1; },
       "/meshes/0/primitives/0/mode", "only triangle lists are supported, not mode 1"},
      {"no POSITION",
       [](gltf_writer& w) {
         // The accessor moves to another attribute, so the list is not empty and the only thing
         // wrong is that POSITION is gone.
         auto& a = w.doc["meshes"][0]["primitives"][0]["attributes"];
         a["TEXCOORD_0"] = a["POSITION"];
         a.erase("POSITION");
       },
       "/meshes/0/primitives/0/attributes", "a primitive needs POSITION"},
      {"normals for fewer vertices",
       [](gltf_writer& w) {
         // Normals have the same form as positions, three floats each, so positions() can write
         // them. Two are given for three vertices.
         w.doc["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] =
             w.positions({{0, 0, 1}, {0, 0, 1}});
       },
       "/meshes/0/primitives/0/attributes/NORMAL", "NORMAL has 2 elements, POSITION 3"},
      {"indices not in threes",
       [](gltf_writer& w) {
         // Both indices are in range, so only their number is at fault.
         w.doc["meshes"][0]["primitives"][0]["indices"] = w.indices({0, 1}, 5125);
       },
       "/meshes/0/primitives/0/indices", "2 vertices do not make whole triangles"},
      {"mesh without primitives",
       [](gltf_writer& w) { w.doc["meshes"][0]["primitives"] = json::array(); },
       "/meshes/0/primitives", "a mesh needs at least one primitive"},
      {"material out of range",
       [](gltf_writer& w) { w.doc["meshes"][0]["primitives"][0]["material"] = 4; },
       "/meshes/0/primitives/0/material", "material index 4 is out of range"},
      {"node mesh out of range", [](gltf_writer& w) { w.doc["nodes"][0]["mesh"] = 2; },
       "/nodes/0/mesh", "mesh index 2 is out of range (1 in the file)"},
      {"node its own child",
       [](gltf_writer& w) {
         // Node 0 is the scene's root and also its own child. Following children without noting
         // the nodes already visited would never end.
         w.doc["nodes"][0]["children"] = {0};
         w.doc["scenes"] = {{{"nodes", {0}}}};
       },
       "/nodes/0/children/0", "node 0 is already in the hierarchy"},
      {"child out of range", [](gltf_writer& w) { w.doc["nodes"][0]["children"] = {7}; },
       "/nodes/0/children/0", "node index 7 is out of range"},
      {"scene node out of range",
       [](gltf_writer& w) {
         w.doc["scenes"] = {{{"nodes", {4}}}};
       },
       "/scenes/0/nodes/0", "node index 4 is out of range"},
      {"rotation of three numbers",
       [](gltf_writer& w) {
         w.doc["nodes"][0]["rotation"] = {0, 0, 1};
       },
       "/nodes/0/rotation", "expected 4 numbers, got 3"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto w = test::triangle_file();
    c.change(w);
    // The row's description becomes the file name, so it has to be unique in the table and free of
    // characters a file name cannot hold.
    std::string name = std::string(c.what) + ".gltf";
    test::write_file(dir / name, w.gltf_text());
    auto r = load(R"("gltf": ")" + name + R"(")");
    // Matches the form in which errors name a glTF file: normalised, with forward slashes.
    std::string file = (dir / name).lexically_normal().generic_string();
    bool found = std::any_of(r.errors.begin(), r.errors.end(), [&](const content_error& e) {
      return e.file == file && e.pointer == c.pointer &&
             e.message.find(c.message) != std::string::npos;
    });
    EXPECT_TRUE(found) << "wanted " << c.pointer << ": " << c.message << "\ngot:\n"
                       << listed(r.errors);
    // The object that asked for the broken file is still in the scene.
    EXPECT_NE(r.scene->find_any("A"), nullptr);
  }
}

// A pose in glTF's own space. The test writes it once as separate translation, rotation and scale,
// and once multiplied out as a matrix.
struct pose_case {
  vec3 t;
  quat r;
  vec3 s;
};

// The json type stores numbers as doubles, which hold each float exactly, so the file adds no
// rounding of its own to the comparison.
json numbers(std::initializer_list<float> v) {
  auto a = json::array();
  for (float f : v) a.push_back(f);
  return a;
}

// A glTF node given by TRS or by matrix lands where the mirrored glTF transform puts it.
TEST_F(Gltf, NodeTransformsConvertFromTrsAndMatrix) {
  // The last pose has scale (-1, 2, 1), whose product is -2. A rotation and positive scales cannot
  // make such a matrix, so a loader that splits it has to bring back a negative scale.
  const pose_case cases[] = {
      {{0, 0, 0}, quat::identity(), {1, 1, 1}},
      {{1, 2, 3}, quat::angle_axis(30, {1, 2, 3}), {1, 2, 0.5f}},
      {{-4, 0.5f, 2}, quat::angle_axis(120, {0, 1, 1}), {3, 3, 3}},
      {{0, 1, -2}, quat::angle_axis(-75, {1, 0, 0}), {-1, 2, 1}},  // mirroring matrix
  };
  // These four points do not lie in one plane, so together they settle the whole transform: if all
  // four land correctly, so does every other point.
  const vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.5f, -2, 3}};
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "t " << c.t.x << "," << c.t.y << "," << c.t.z);
    gltf_writer w;
    mat4 m = mat4::trs(c.t, c.r, c.s);  // what the node means in glTF's own space
    json matrix = json::array();
    // glTF lists a matrix column by column. Copying the elements straight through depends on mat4
    // storing them in that order.
    for (float f : m.m) matrix.push_back(f);
    // Root names its children before they are written. That works because node() numbers nodes in
    // call order: Root is 0, ByTrs 1 and ByMatrix 2.
    w.node({{"name", "Root"}, {"children", {1, 2}}});
    w.node({{"name", "ByTrs"},
            {"translation", numbers({c.t.x, c.t.y, c.t.z})},
            {"rotation", numbers({c.r.x, c.r.y, c.r.z, c.r.w})},
            {"scale", numbers({c.s.x, c.s.y, c.s.z})}});
    w.node({{"name", "ByMatrix"}, {"matrix", matrix}});
    // The position in the array numbers the files, pose0 to pose3. This needs c to be a reference
    // into the array, not a copy.
    std::string name = "pose" + std::to_string(&c - cases) + ".gltf";
    test::write_file(dir / name, w.gltf_text());
    auto r = load(R"("gltf": ")" + name + R"(")");
    ASSERT_TRUE(r.ok()) << listed(r.errors);
    for (const char* node : {"A/Root/ByTrs", "A/Root/ByMatrix"}) {
      SCOPED_TRACE(node);
      auto& t = r.scene->find_any(node)->transform();
      for (vec3 p : points) {
        // Transforming in glTF's space and then mirroring must equal mirroring first and then
        // using the loaded node. For the second pose the origin goes to (1, 2, 3), so the loaded
        // node must put it at (1, 2, -3).
        vec3 want = mirrored(m.transform_point(p)), got = t.transform_point(mirrored(p));
        EXPECT_NEAR(got.x, want.x, 1e-4f);
        EXPECT_NEAR(got.y, want.y, 1e-4f);
        EXPECT_NEAR(got.z, want.z, 1e-4f);
      }
    }
  }
}

TEST_F(Gltf, BinaryFilesWith32BitIndices) {
  gltf_writer w;
  int p = w.positions({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}});
  int i = w.indices({0, 1, 2, 0, 2, 3}, 5125);
  w.node({{"name", "Fan"}, {"mesh", w.mesh({{"attributes", {{"POSITION", p}}}, {"indices", i}})}});
  test::write_file(dir / "fan.glb", w.glb());
  auto r = load(R"("mesh": {"gltf": "fan.glb", "node": "Fan"})");
  ASSERT_TRUE(r.ok()) << listed(r.errors);
  auto* m = mesh_of(r, "A");
  ASSERT_NE(m, nullptr);
  // The last vertex shows the change of space: z goes from 2 to -2.
  EXPECT_EQ(m->positions, (std::vector<vec3>{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, -2}}));
  // Mirroring turns triangles inside out, so the last two corners are swapped to keep the front in
  // front: 0, 1, 2 becomes 0, 2, 1 and 0, 2, 3 becomes 0, 3, 2.
  EXPECT_EQ(m->indices, (std::vector<uint32_t>{0, 2, 1, 0, 3, 2}));
}

TEST_F(Gltf, PrimitivesBecomeSubmeshesOfOneMesh) {
  gltf_writer w;
  int p0 = w.positions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  int i0 = w.indices({0, 1, 2}, 5121);
  int p1 = w.positions({{0, 0, 1}, {1, 0, 1}, {0, 1, 1}});
  int n1 = w.positions({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
  // Pushed by hand because mesh() takes a single primitive. The second primitive has no indices,
  // which means its vertices are used in order.
  w.doc["meshes"].push_back({{"name", "Pair"},
                             {"primitives",
                              {{{"attributes", {{"POSITION", p0}}}, {"indices", i0}},
                               {{"attributes", {{"POSITION", p1}, {"NORMAL", n1}}}}}}});
  w.node({{"name", "Pair"}, {"mesh", 0}});
  test::write_file(dir / "pair.gltf", w.gltf_text());
  auto r = load(R"("mesh": {"gltf": "pair.gltf", "node": "Pair"})");
  ASSERT_TRUE(r.ok()) << listed(r.errors);
  auto* m = mesh_of(r, "A");
  ASSERT_NE(m, nullptr);
  // Both primitives share one vertex list. The second one's vertices follow the first three, so
  // its implied 0, 1, 2 turns into 3, 4, 5 and, with the corners swapped, 3, 5, 4.
  EXPECT_EQ(m->indices, (std::vector<uint32_t>{0, 2, 1, 3, 5, 4}));
  ASSERT_EQ(m->submeshes.size(), 2u);
  EXPECT_EQ(m->submeshes[1].first_index, 3u);
  EXPECT_EQ(m->submeshes[1].index_count, 3u);
  // The first primitive had no normals: padded so there is still one per position.
  EXPECT_EQ(m->normals, (std::vector<vec3>{{}, {}, {}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}}));
}

TEST_F(Gltf, EachFileIsReadOncePerLoad) {
  test::write_file(dir / "tri.gltf", test::triangle_file().gltf_text());
  auto r = load_scene_text(R"({"objects": [
      {"name": "A", "mesh": {"gltf": "tri.gltf", "node": "Tri"}},
      {"name": "B", "mesh": {"gltf": "./tri.gltf", "node": "Tri"}},
      {"name": "C", "gltf": "tri.gltf"}]})",
                           dir / "scene.json", classes);
  ASSERT_TRUE(r.ok()) << listed(r.errors);
  // Checked first because mesh_of gives null on failure, and two nulls would pass the comparisons
  // below.
  EXPECT_NE(mesh_of(r, "A"), nullptr);
  // Equal pointers mean one shared mesh. B spells the path "./tri.gltf", so the match must be on
  // the normalised path; C reaches the same mesh through the file's hierarchy.
  EXPECT_EQ(mesh_of(r, "A"), mesh_of(r, "B"));
  EXPECT_EQ(mesh_of(r, "A"), mesh_of(r, "C/Tri"));
  // A new load reads the file again.
  auto again = load_scene_text(R"({"objects": [{"name": "A", "gltf": "tri.gltf"}]})",
                               dir / "scene.json", classes);
  // The first result is still alive here, so its mesh keeps its address and a new mesh cannot
  // happen to reuse it.
  EXPECT_NE(mesh_of(again, "A/Tri"), mesh_of(r, "A"));
}

}  // namespace
}  // namespace bq

/*
 * Writes small scene files into a test folder, loads one that includes others, and checks the
 * combined scene. Included objects take the place of their entry, templates and materials are
 * shared in both directions, and references are resolved over the whole result. Relative paths
 * start from the folder of the file that wrote them and then go through the search folders in
 * order. Problems must name the included file they occur in, and cycles and repeated definitions
 * must leave a usable scene. The last test takes the same route through the background loader and
 * the engine.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/async_scene_loader.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "tests/content/gltf_writer.h"
#include "tests/content/probe.h"
#include "tests/support/fixture.h"

namespace bq {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::probe;

// Lists the errors one to a line, for use in failure messages.
std::string listed(const std::vector<content_error>& errors) {
  std::string s;
  for (auto& e : errors) s += "  " + e.to_string() + "\n";
  return s;
}

// Keeps the order of the input, because the tests compare whole lists to check where included
// objects end up. These are bare names, without the parents' path.
std::vector<std::string> names_of(const std::vector<scene_object*>& objects) {
  std::vector<std::string> names;
  for (auto* o : objects) names.push_back(o->name);
  return names;
}

// Names the direct children only, in order; grandchildren are left out.
std::vector<std::string> children_of(const scene_object& o) {
  std::vector<std::string> names;
  for (auto* t : o.transform().children()) names.push_back(t->object().name);
  return names;
}

// A glTF file with one node "Tri" whose mesh has `corners` vertices (3 or 4),
// so a test can tell which of two same-named files a path reached.
std::string polygon_gltf(int corners) {
  test::gltf_writer w;
  std::vector<vec3> p{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  // Must run before the positions are written. Three corners drop the last point; a number above 4
  // would add points at the origin that the indices below never use.
  p.resize(static_cast<std::size_t>(corners));
  int at = w.positions(p);
  // Three corners make one triangle, and four make two that share the edge between points 1 and 2.
  int i = w.indices(
      corners == 3 ? std::vector<uint32_t>{0, 1, 2} : std::vector<uint32_t>{0, 1, 2, 2, 1, 3},
      5123);
  w.node({{"name", "Tri"}, {"mesh", w.mesh({{"attributes", {{"POSITION", at}}}, {"indices", i}})}});
  return w.gltf_text();
}

// Gives each test a folder to fill and a set of known component classes. A test writes its files,
// loads one of them by name, and looks into the returned scene.
class Include : public ::testing::Test {
 protected:
  // The name may contain folders. Some tests call this right after deleting the whole folder, so
  // it relies on write_file creating whatever is missing.
  void write(const std::string& name, const std::string& text) {
    test::write_file(dir / name, text);
  }
  // The search folders are used in the order given; with none, files are found only beside the
  // file that names them.
  load_result load(const std::string& name, std::vector<fs::path> search = {}) {
    return load_scene_file(dir / name, classes, load_options{{}, std::move(search)});
  }
  // The name errors inside an included file are reported under.
  std::string shown(const std::string& name) const {
    // Included files are reported by their normalised path, so "./a.json" and "a.json" read the
    // same. The file passed to load is reported as it was given, which is why tests build that
    // path without this method.
    return (dir / name).lexically_normal().string();
  }
  // Gives null both when the path finds no object and when the object lacks the component. The
  // pointer belongs to the scene in r, so it is valid only while r is kept.
  template <class T>
  T* component_on(const load_result& r, const char* path) {
    auto* o = r.scene->find_any(path);
    return o ? o->get_component<T>() : nullptr;
  }

  // Tests that loop over cases delete this folder between them, so it may not exist until the next
  // write.
  fs::path dir = test::test_folder();
  class_registry classes = test::test_classes();
};

TEST_F(Include, IncludedObjectsTakeThePlaceOfTheEntryInOrder) {
  // The same mechanism is tried at both levels: parts.json goes among the scene's top objects, and
  // kids.json goes between two children of D.
  write("main.json", R"({"objects": [
    {"name": "A"},
    {"include": "parts.json"},
    {"name": "D", "children": [{"name": "D1"}, {"include": "kids.json"}, {"name": "D3"}]}]})");
  write("parts.json", R"({"name": "parts", "objects": [
    {"name": "B"}, {"name": "C", "children": [{"name": "C1"}]}]})");
  write("kids.json", R"({"objects": [{"name": "K1"}, {"name": "K2", "active": false}]})");

  auto r = load("main.json");
  ASSERT_TRUE(r.ok()) << listed(r.errors);
  EXPECT_EQ(r.scene->name, "main");  // an included file's name does not rename the scene
  // B and C stand between A and D, where the include entry was; the entry itself leaves no object
  // behind.
  EXPECT_EQ(names_of(r.scene->roots()), (std::vector<std::string>{"A", "B", "C", "D"}));
  // The full list has each parent before its children, so K1 and K2 come after D1 and before D3.
  EXPECT_EQ(names_of(r.scene->objects()),
            (std::vector<std::string>{"A", "B", "C", "C1", "D", "D1", "K1", "K2", "D3"}));
  EXPECT_EQ(children_of(*r.scene->find_any("C")), std::vector<std::string>{"C1"});
  // The path goes straight from D to K2, as the included file adds no level of its own. K2 is
  // inactive, and find_any still finds it.
  EXPECT_FALSE(r.scene->find_any("D/K2")->active_self());
}

TEST_F(Include, AFileIncludedTwiceAddsItsObjectsTwiceAndItsTablesOnce) {
  // The second path is a detour to the same file. If the two spellings counted as different files,
  // "Bone" would be reported as defined twice.
  write("main.json", R"({"objects": [
    {"name": "Left", "children": [{"include": "arm.json"}]},
    {"name": "Right", "children": [{"include": "side/../arm.json"}]}]})");
  write("arm.json", R"({"materials": {"Bone": {"shader": "lit"}},
    "objects": [{"name": "Hand", "mesh": {"primitive": "cube"}, "material": "Bone"}]})");

  auto r = load("main.json");
  ASSERT_TRUE(r.ok()) << listed(r.errors);
  auto* left = component_on<mesh_renderer>(r, "Left/Hand");
  auto* right = component_on<mesh_renderer>(r, "Right/Hand");
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  // Each use of the file builds its own Hand, but its material table is read once, so both share a
  // single material.
  EXPECT_NE(left, right);
  EXPECT_EQ(left->shared_material(), right->shared_material());
  EXPECT_EQ(left->shared_material()->name, "Bone");
}

TEST_F(Include, TemplatesAndMaterialsServeBothFiles) {
  // The template names "Stomach Xray", which only the included file defines, and Badge uses that
  // file's template and material. Neither can be resolved until the tables of both files have been
  // read.
  write("model.json", R"({
    "materials": {"Skin": {"shader": "lit", "color": [1, 0, 0]}},
    "templates": {"part": {"components": [{"type": "probe", "fields": {
      "label": "shared", "skin": "Stomach Xray", "target": "Game"}}]}},
    "objects": [
      {"name": "Game"},
      {"include": "body_scene.json"},
      {"name": "Badge", "template": "marker", "mesh": {"primitive": "cube"}, "material": "Stomach"}]})");
  // Here the dependence runs the other way: Stomach takes the template "part" and the material
  // "Skin" from the including file.
  write("body_scene.json", R"({
    "materials": {"Stomach": {"shader": "lit"}, "Stomach Xray": {"shader": "faded"}},
    "templates": {"marker": {"components": [{"type": "probe", "fields": {"label": "marker"}}]}},
    "objects": [{"name": "Stomach", "template": "part", "mesh": {"primitive": "sphere"},
      "material": "Skin", "components": [{"type": "probe", "fields": {"count": 3}}]}]})");

  auto r = load("model.json");
  ASSERT_TRUE(r.ok()) << listed(r.errors);
  // The included part starts from the including file's template and merges its component by type.
  auto* part = component_on<probe>(r, "Stomach");
  ASSERT_NE(part, nullptr);
  // The object's probe is merged into the template's. Had it been added beside it, there would be
  // three components.
  EXPECT_EQ(r.scene->find_any("Stomach")->components().size(), 2u);  // probe + renderer
  // The label comes from the template and the count from the object, so merging works field by
  // field and keeps what the object does not mention.
  EXPECT_EQ(part->label, "shared");
  EXPECT_EQ(part->count, 3);
  EXPECT_EQ(part->target.get(), r.scene->find_any("Game"));
  ASSERT_NE(part->skin, nullptr);
  EXPECT_EQ(part->skin->shader, shader_kind::faded);
  EXPECT_EQ(component_on<mesh_renderer>(r, "Stomach")->shared_material()->name, "Skin");
  // And the including file's object uses the included file's template and material.
  EXPECT_EQ(component_on<probe>(r, "Badge")->label, "marker");
  auto* badge = component_on<mesh_renderer>(r, "Badge");
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->shared_material()->name, "Stomach");
}

// The body's parts add components of their own beside those they share with the template.
TEST_F(Include, AnIncludedPartAddsComponentsTheTemplateLacks) {
  write("main.json", R"({
    "templates": {"part": {"components": [{"type": "probe", "fields": {"label": "shared"}}]}},
    "objects": [{"include": "a.json"}]})");
  // The first probe listed here merges with the template's; the second finds none left to merge
  // with and becomes a component of its own.
  write("a.json", R"({"objects": [{"name": "Lung", "template": "part", "components": [
    {"type": "camera"},
    {"type": "probe", "fields": {"count": 2}},
    {"type": "probe", "fields": {"count": 5}}]}]})");

  auto r = load("main.json");
  ASSERT_TRUE(r.ok()) << listed(r.errors);
  auto* lung = r.scene->find_any("Lung");
  std::vector<std::string> classes_on;
  for (auto& c : lung->components()) classes_on.push_back(std::string(c->class_name()));
  // The template's components come first, so the merged probe stands before the camera although
  // the object lists the camera first.
  EXPECT_EQ(classes_on, (std::vector<std::string>{"probe", "camera", "probe"}));
  auto probes = r.scene->components_of<probe>();
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(probes[0]->label, "shared");
  EXPECT_EQ(probes[0]->count, 2);
  // The extra probe starts from the defaults and takes nothing from the template, so it has no
  // "shared" label.
  EXPECT_EQ(probes[1]->label, "");
  EXPECT_EQ(probes[1]->count, 5);
}

TEST_F(Include, AnIncludedFilesPathsStartFromItsOwnFolder) {
  // Three files share the name tri.gltf, with 4, 3 and 4 corners from the top folder down. The
  // corner count therefore shows which folder a path was read from.
  write("tri.gltf", polygon_gltf(4));
  write("sub/body/tri.gltf", polygon_gltf(3));
  write("main.json", R"({"objects": [
    {"include": "sub/body/body.json"},
    {"name": "Root", "mesh": {"gltf": "tri.gltf", "node": "Tri"}}]})");
  write("sub/body/body.json", R"({
    "templates": {"piece": {"mesh": {"gltf": "tri.gltf"}}},
    "objects": [
      {"name": "Part", "mesh": {"gltf": "tri.gltf", "node": "Tri"},
       "components": [{"type": "probe", "fields": {"shape": {"gltf": "tri.gltf", "node": "Tri"}}}]},
      {"name": "Hier", "gltf": "tri.gltf"},
      {"include": "organs/heart.json"}]})");
  write("sub/body/organs/tri.gltf", polygon_gltf(4));
  // Valve joins two sources: the template in body.json gives the glTF path and this file gives the
  // node. The path belongs to the folder of body.json, so Valve must get 3 corners and not the 4
  // of the file beside heart.json.
  write("sub/body/organs/heart.json", R"({"objects": [
    {"name": "Heart", "mesh": {"gltf": "tri.gltf", "node": "Tri"}},
    {"name": "Valve", "template": "piece", "mesh": {"node": "Tri"}}]})");

  auto r = load("main.json");
  ASSERT_TRUE(r.ok()) << listed(r.errors);
  // An absent object, renderer or mesh gives 0, which matches none of the expected counts, so the
  // check fails without following a null pointer.
  auto corners = [&](const char* path) -> std::size_t {
    auto* renderer = component_on<mesh_renderer>(r, path);
    return renderer && renderer->mesh ? renderer->mesh->positions.size() : 0;
  };
  EXPECT_EQ(corners("Part"), 3u);
  EXPECT_EQ(corners("Hier/Tri"), 3u);
  EXPECT_EQ(corners("Heart"), 4u);  // a nested include's own folder
  // A template's glTF path is relative to the file that wrote the template.
  EXPECT_EQ(corners("Valve"), 3u);
  // The including file's paths still start from its own folder after the include.
  EXPECT_EQ(corners("Root"), 4u);
  // Field values too are read from the folder of their file.
  auto* part = component_on<probe>(r, "Part");
  ASSERT_NE(part, nullptr);
  // The field and the renderer name the same node of the same file and must get the same mesh
  // object, not two equal copies.
  EXPECT_EQ(part->shape.get(), component_on<mesh_renderer>(r, "Part")->mesh.get());
}

TEST_F(Include, AnAbsolutePathIsLookedForOnlyWhereItSays) {
  write("elsewhere/organ.json", R"({"objects": [{"name": "Organ"}]})");
  // Built as a JSON value so that special characters in the folder's path, such as backslashes,
  // are escaped when it is written out.
  json scene = {{"objects",
                 {{{"include", (dir / "elsewhere/organ.json").string()}},
                  {{"include", (dir / "tmp/gone.json").string()}}}}};
  write("main.json", scene.dump());

  // A search folder is given on purpose: the error below must not mention it, as an absolute path
  // does not use it.
  auto r = load("main.json", {dir / "gen"});
  ASSERT_EQ(r.errors.size(), 1u) << listed(r.errors);
  EXPECT_EQ(r.errors[0].pointer, "/objects/1");
  // The closing bracket is part of the match, so the message must list this one folder and nothing
  // after it.
  EXPECT_NE(r.errors[0].message.find("(looked in " + in_quotes((dir / "tmp").string()) + ")"),
            std::string::npos)
      << r.errors[0].message;
  // The failed second entry does not affect the first, whose absolute path exists.
  EXPECT_EQ(names_of(r.scene->objects()), std::vector<std::string>{"Organ"});
}

// One arrangement of files. Each copy holds an object named after its top folder, so the name that
// gets loaded tells which copy was chosen.
struct search_case {
  const char* what;
  std::vector<std::string> files;  // each holds one object named after its folder
  std::vector<std::string> search;
  std::string found;  // the object loaded, or "" when none is
};

TEST_F(Include, AFileIsLookedForBesideTheIncludingFileThenInEachSearchFolder) {
  // The order of preference is the including file's own folder, then the search folders from first
  // to last. With copies in gen1 and gen2 the one in gen1 is used, and a copy under scenes comes
  // before both.
  const search_case cases[] = {
      {"only in the second search folder", {"gen2/body/b.json"}, {"gen1", "gen2"}, "gen2"},
      {"in both search folders",
       {"gen1/body/b.json", "gen2/body/b.json"},
       {"gen1", "gen2"},
       "gen1"},
      {"beside and in a search folder",
       {"scenes/body/b.json", "gen1/body/b.json"},
       {"gen1"},
       "scenes"},
      {"nowhere", {"other/body/b.json"}, {"gen1"}, ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the files of the case before. Otherwise the last case would still find the copy an
    // earlier one left in gen1.
    fs::remove_all(dir);
    write("scenes/main.json", R"({"objects": [{"include": "body/b.json"}]})");
    // The first part of the path becomes the object's name, so "gen2/body/b.json" holds an object
    // called "gen2".
    for (auto& f : c.files)
      write(f, R"({"objects": [{"name": ")" + fs::path(f).begin()->string() + R"("}]})");
    std::vector<fs::path> search;
    for (auto& s : c.search) search.push_back(dir / s);

    auto r = load("scenes/main.json", search);
    if (c.found.empty()) {
      ASSERT_EQ(r.errors.size(), 1u) << listed(r.errors);
      EXPECT_EQ(r.errors[0].pointer, "/objects/0");
      EXPECT_NE(r.errors[0].message.find(R"(cannot find the included file "body/b.json")"),
                std::string::npos);
      // The message must also name the search folder that was tried, which helps when a folder is
      // set up wrongly.
      EXPECT_NE(r.errors[0].message.find((dir / "gen1").string()), std::string::npos);
      EXPECT_TRUE(r.scene->objects().empty());
    } else {
      ASSERT_TRUE(r.ok()) << listed(r.errors);
      EXPECT_EQ(names_of(r.scene->objects()), std::vector<std::string>{c.found});
    }
  }
}

TEST_F(Include, ANestedIncludeInASearchFolderStartsFromItsOwnFolder) {
  write("content/model.json", R"({"objects": [{"name": "UI"}, {"include": "body/body.json"}]})");
  // This file exists only under the search folder, and its own include is relative to it:
  // "systems/bones.json" must lead to generated/body/systems, not to a folder beside model.json.
  write("generated/body/body.json", R"({"objects": [
    {"name": "Body", "children": [{"include": "systems/bones.json"}]}]})");
  write("generated/body/systems/bones.json", R"({
    "materials": {"Bone": {}},
    "objects": [{"name": "Skull", "mesh": {"primitive": "cube"}, "material": "Bone"}]})");

  auto r = load("content/model.json", {dir / "generated"});
  ASSERT_TRUE(r.ok()) << listed(r.errors);
  EXPECT_EQ(names_of(r.scene->objects()), (std::vector<std::string>{"UI", "Body", "Skull"}));
  EXPECT_NE(component_on<mesh_renderer>(r, "Body/Skull")->shared_material(), nullptr);
}

// A scene of our own may show a generated mesh: a glTF path not found beside the
// file naming it is looked for in the search folders, in order.
TEST_F(Include, AGltfFileIsLookedForBesideThenInEachSearchFolder) {
  // near.gltf exists twice with different corner counts, to show that the copy beside the scene is
  // preferred. far.gltf exists only in the second search folder, and gone.gltf nowhere.
  write("scenes/near.gltf", polygon_gltf(4));
  write("gen1/near.gltf", polygon_gltf(3));
  write("gen2/far.gltf", polygon_gltf(3));
  write("scenes/main.json", R"({"objects": [
    {"name": "Near", "mesh": {"gltf": "near.gltf", "node": "Tri"}},
    {"name": "Far", "mesh": {"gltf": "far.gltf", "node": "Tri"}},
    {"name": "Gone", "mesh": {"gltf": "gone.gltf", "node": "Tri"}}]})");

  auto r = load("scenes/main.json", {dir / "gen1", dir / "gen2"});
  // Only the file that exists nowhere is an error; the two objects before it are still built with
  // their meshes.
  ASSERT_EQ(r.errors.size(), 1u) << listed(r.errors);
  EXPECT_EQ(r.errors[0].pointer, "/objects/2/mesh/gltf");
  EXPECT_EQ(r.errors[0].message, R"(glTF file "gone.gltf" cannot be opened)");
  auto corners = [&](const char* path) -> std::size_t {
    auto* renderer = component_on<mesh_renderer>(r, path);
    return renderer && renderer->mesh ? renderer->mesh->positions.size() : 0;
  };
  EXPECT_EQ(corners("Near"), 4u);
  EXPECT_EQ(corners("Far"), 3u);
}

TEST_F(Include, ReferencesResolveAgainstTheCombinedScene) {
  write("main.json", R"({"objects": [
    {"name": "Game"},
    {"name": "CameraSystem", "children": [{"name": "Main Camera", "components": [{"type": "camera"}]}]},
    {"include": "parts.json"},
    {"name": "Twin", "components": [{"type": "probe", "fields": {"target": "Dup", "parts": ["Lung"]}}]},
    {"name": "Dup"}]})");
  // Lung refers to Twin, which comes after it in the combined scene, so references can be resolved
  // only once all objects exist.
  write("parts.json", R"({"objects": [
    {"name": "Lung", "components": [{"type": "probe", "fields": {
      "target": "Game", "eye": "CameraSystem/Main Camera", "parts": ["Twin", "Dup"]}}]},
    {"name": "Dup"}]})");

  auto r = load("main.json");
  ASSERT_TRUE(r.ok()) << listed(r.errors);
  auto roots = r.scene->roots();
  // The combined order is Game, CameraSystem, Lung, the included Dup, Twin, and main.json's own
  // Dup. That makes roots[3] the included one.
  ASSERT_EQ(roots.size(), 6u);
  auto* lung = component_on<probe>(r, "Lung");
  auto* twin = component_on<probe>(r, "Twin");
  ASSERT_NE(lung, nullptr);
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(lung->target.get(), r.scene->find_any("Game"));
  EXPECT_EQ(lung->eye.get(), component_on<camera>(r, "CameraSystem/Main Camera"));
  // "Dup" is the first of that name in the combined order: the included one.
  ASSERT_EQ(lung->parts.size(), 2u);
  EXPECT_EQ(lung->parts[0].get(), r.scene->find_any("Twin"));
  EXPECT_EQ(lung->parts[1].get(), roots[3]);
  // Twin is written in main.json, which has a Dup of its own, yet it gets the included one: the
  // order in the combined scene decides, not the file the reference is in.
  EXPECT_EQ(twin->target.get(), roots[3]);
  ASSERT_EQ(twin->parts.size(), 1u);
  EXPECT_EQ(twin->parts[0].get(), r.scene->find_any("Lung"));
}

// A main file, the files it includes, and the one error expected. The pointer is counted within
// the named file, not within the combined scene.
struct include_error_case {
  const char* what;
  std::vector<std::pair<std::string, std::string>> files;  // besides main.json
  std::string main;
  std::string file;  // the file the error names
  std::string pointer;
  std::string message;  // a fragment of the message
};

TEST_F(Include, ProblemsNameTheFileAndThePlaceInIt) {
  const std::string a_objects = R"({"objects": [{"name": "FromA"}]})";
  // The object Main takes index 0, so a problem with the include entry itself is at /objects/1,
  // while one in the included file starts again from /objects/0.
  auto main_including = [](const std::string& entry) {
    return R"({"objects": [{"name": "Main"}, )" + entry + "]}";
  };
  // A problem is placed where it can be corrected. Malformed JSON is reported in the included
  // file, but a file that cannot be found or is not a scene is reported at the entry that asked
  // for it. A cycle is reported at the entry that closes it, with the chain of files. For a
  // repeated definition the error is at the later one and its message names the file of the first.
  const include_error_case cases[] = {
      {"a cycle back to the including file",
       {{"a.json", R"({"objects": [{"include": "main.json"}]})"}},
       main_including(R"({"include": "a.json"})"),
       "a.json",
       "/objects/0",
       "include cycle: " + (dir / "main.json").string() + " -> " + shown("a.json") + " -> " +
           (dir / "main.json").string()},
      {"a file including itself",
       {{"a.json", R"({"objects": [{"include": "./a.json"}]})"}},
       main_including(R"({"include": "a.json"})"),
       "a.json",
       "/objects/0",
       "include cycle: " + shown("a.json") + " -> " + shown("a.json")},
      {"a missing file",
       {},
       main_including(R"({"include": "gone.json"})"),
       "main.json",
       "/objects/1",
       R"(cannot find the included file "gone.json")"},
      {"a folder",
       {{"dir/x.json", a_objects}},
       main_including(R"({"include": "dir"})"),
       "main.json",
       "/objects/1",
       R"(cannot find the included file "dir")"},
      {"a file that is not a scene object",
       {{"a.json", "[1, 2]"}},
       main_including(R"({"include": "a.json"})"),
       "main.json",
       "/objects/1",
       R"(the included file "a.json" is not a scene: expected a JSON object, got an array of 2)"},
      {"malformed JSON in the included file",
       {{"a.json", "{\n  \"objects\": [,]\n}"}},
       main_including(R"({"include": "a.json"})"),
       "a.json",
       "",
       "malformed JSON at line 2"},
      {"an include entry with other keys",
       {{"a.json", a_objects}},
       main_including(R"({"include": "a.json", "position": [1, 0, 0]})"),
       "main.json",
       "/objects/1",
       R"(an include entry takes no other key, got "position")"},
      {"a path that is not a string",
       {},
       main_including(R"({"include": 3})"),
       "main.json",
       "/objects/1/include",
       "expected a string, got a number"},
      {"an empty path",
       {},
       main_including(R"({"include": ""})"),
       "main.json",
       "/objects/1/include",
       "expected the path of a scene file, got an empty string"},
      {"an include in place of a template",
       {{"a.json", a_objects}},
       R"({"templates": {"t": {"include": "a.json"}}, "objects": [{"name": "M", "template": "t"}]})",
       "main.json",
       "/templates/t/include",
       R"(an include entry belongs in an "objects" or "children" array)"},
      {"a material defined in both files",
       {{"a.json", R"({"materials": {"Skin": {"shader": "faded"}}, "objects": []})"}},
       R"({"materials": {"Skin": {}}, "objects": [{"include": "a.json"}]})",
       "a.json",
       "/materials/Skin",
       R"(material "Skin" is already defined in )" + (dir / "main.json").string() +
           " at /materials/Skin"},
      {"a template defined in both files",
       {{"a.json", R"({"templates": {"part": {}}})"}},
       R"({"templates": {"part": {}}, "objects": [{"include": "a.json"}]})",
       "a.json",
       "/templates/part",
       R"(template "part" is already defined in )"},
      {"a font defined in two included files",
       {{"a.json", R"({"fonts": {"Body": {"family": "Noto Sans"}}})"},
        {"b.json", R"({"fonts": {"Body": {"family": "Noto Serif"}}})"}},
       R"({"objects": [{"include": "a.json"}, {"include": "b.json"}]})",
       "b.json",
       "/fonts/Body",
       R"(font "Body" is already defined in )" + shown("a.json") + " at /fonts/Body"},
      {"an unknown key inside the included file",
       {{"a.json", R"({"objects": [{"name": "A", "colour": 1}]})"}},
       main_including(R"({"include": "a.json"})"),
       "a.json",
       "/objects/0/colour",
       R"(unknown key "colour")"},
      {"a reference to nothing from the included file",
       {{"a.json",
         R"({"objects": [{"name": "A", "components": [{"type": "probe", "fields": {"target": "Ghost"}}]}]})"}},
       main_including(R"({"include": "a.json"})"),
       "a.json",
       "/objects/0/components/0/fields/target",
       R"(no object named "Ghost")"},
      {"a problem in a nested include",
       {{"a.json", R"({"objects": [{"include": "deep/b.json"}]})"},
        {"deep/b.json", R"({"objects": [{"name": "B", "template": "organ"}]})"}},
       main_including(R"({"include": "a.json"})"),
       "deep/b.json",
       "/objects/0/template",
       R"(unknown template "organ")"},
      {"a missing glTF file of the included file",
       {{"sub/a.json", R"({"objects": [{"name": "A", "gltf": "gone.gltf"}]})"}},
       main_including(R"({"include": "sub/a.json"})"),
       "sub/a.json",
       "/objects/0/gltf",
       R"(glTF file "gone.gltf" cannot be opened)"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Several cases reuse the names a.json and b.json, so files from the case before must not be
    // left behind.
    fs::remove_all(dir);
    write("main.json", c.main);
    for (auto& [name, text] : c.files) write(name, text);
    auto r = load("main.json");
    ASSERT_NE(r.scene, nullptr);
    // The main file is expected under the path it was loaded by, and the others under their
    // normalised path.
    std::string file = c.file == "main.json" ? (dir / "main.json").string() : shown(c.file);
    // Searches the whole list, so a case holds even if its mistake leads to further errors.
    bool found = std::any_of(r.errors.begin(), r.errors.end(), [&](const content_error& e) {
      return e.file == file && e.pointer == c.pointer &&
             e.message.find(c.message) != std::string::npos;
    });
    EXPECT_TRUE(found) << "wanted " << file << ": " << c.pointer << ": " << c.message << "\ngot:\n"
                       << listed(r.errors);
  }
}

TEST_F(Include, ACycleStillBuildsEachFileOnce) {
  // The chain runs from main to a to b and back to a. The cycle does not include main.json, so
  // checking only against the first file would miss it.
  write("main.json", R"({"objects": [{"name": "Main"}, {"include": "a.json"}]})");
  write("a.json", R"({"objects": [{"name": "A"}, {"include": "b.json"}]})");
  write("b.json", R"({"objects": [{"name": "B"}, {"include": "a.json"}]})");

  auto r = load("main.json");
  ASSERT_EQ(r.errors.size(), 1u) << listed(r.errors);
  // The error belongs to b.json, whose second entry closes the circle. That entry is passed over
  // and loading goes on.
  EXPECT_EQ(r.errors[0].file, shown("b.json"));
  EXPECT_EQ(r.errors[0].pointer, "/objects/1");
  // A appears once: the file is not built again when b.json asks for it.
  EXPECT_EQ(names_of(r.scene->objects()), (std::vector<std::string>{"Main", "A", "B"}));
}

TEST_F(Include, TheFirstDefinitionOfARepeatedMaterialStays) {
  write("main.json", R"({"materials": {"Skin": {"shader": "lit"}},
    "objects": [{"include": "a.json"}, {"name": "M", "mesh": {"primitive": "cube"}, "material": "Skin"}]})");
  write("a.json", R"({"materials": {"Skin": {"shader": "faded"}}})");

  auto r = load("main.json");
  ASSERT_EQ(r.errors.size(), 1u) << listed(r.errors);
  // The included "faded" definition is reported and dropped, so M keeps the "lit" one from the
  // main file.
  EXPECT_EQ(component_on<mesh_renderer>(r, "M")->shared_material()->shader, shader_kind::lit);
}

TEST(IncludeAsync, TheBackgroundLoaderLooksInItsSearchFolders) {
  auto dir = test::test_folder();
  // The included body is not beside the scene under content/scenes; it can only be found through
  // the extra folder given to the loader.
  test::write_file(dir / "content/scenes/model.json",
                   R"({"name": "model", "objects": [{"include": "body/body_scene.json"}]})");
  test::write_file(dir / "generated/body/body_scene.json", R"({"objects": [{"name": "Body"}]})");
  auto classes = test::test_classes();
  engine e;
  // Declared after the engine and the classes it is given, so it is destroyed before them.
  async_scene_loader loader(e, classes, dir / "content", {dir / "generated"});
  auto load = loader.load("model");
  load->wait();
  // The message is only evaluated on failure, so front is not called on an empty error list.
  ASSERT_FALSE(load->failed()) << load->errors().front();
  // Waiting ends the load itself; a frame is run before the engine's current scene is checked, as
  // the engine takes over a new scene while it runs.
  test::run_frames(e, 1);
  EXPECT_EQ(e.scene().name, "model");
  EXPECT_NE(e.scene().find("Body"), nullptr);
}

}  // namespace
}  // namespace bq

/*
 * Loads scenes with deliberate mistakes and checks the errors that come back: the file, the JSON
 * pointer to the place in it, and the message. A table covers one kind of problem at a time, using
 * small glTF files written to a test folder first. The other tests check that loading goes on past
 * a problem, that empty references are accepted, that a template's problems are not repeated for
 * each use, and how an error is put into text. A load that reports errors still returns a scene,
 * and the tests rely on that.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/content/scene_loader.h"
#include "platform/render/mesh_renderer.h"
#include "tests/content/gltf_writer.h"
#include "tests/content/probe.h"

namespace bq {
namespace {

// Puts each error on its own indented line for the failure messages; no errors give an empty
// string.
std::string listed(const std::vector<content_error>& errors) {
  std::string s;
  for (auto& e : errors) s += "  " + e.to_string() + "\n";
  return s;
}

// One faulty scene and the error it must give. The pointer has to match exactly and is empty when
// the problem belongs to the whole file, while the message only has to contain the fragment.
struct error_case {
  const char* what;
  std::string scene;
  std::string pointer;
  std::string message;         // a fragment of the message
  const char* gltf = nullptr;  // the glTF file the error names, when not the scene
};

// Every kind of problem, each with where it is reported and what it says.
TEST(ContentErrors, EachProblemIsReportedWhereItIs) {
  // The scenes are loaded as if they lay in this folder, so the glTF names in them resolve to the
  // files written here. Those must exist before the first case runs.
  auto dir = test::test_folder();
  auto tri = test::triangle_file();
  test::write_file(dir / "tri.gltf", tri.gltf_text());
  // Cutting the text after 60 characters leaves JSON that stops midway.
  test::write_file(dir / "short.gltf", tri.gltf_text().substr(0, 60));
  // Each broken file starts from a fresh valid triangle and gets a single change, so the error
  // found can only come from that change.
  auto broken = [&](const char* name, auto change) {
    auto w = test::triangle_file();
    change(w);
    test::write_file(dir / name, w.gltf_text());
  };
  broken("far_mesh.gltf", [](test::gltf_writer& w) { w.doc["nodes"][0]["mesh"] = 5; });
  // The view holds 36 bytes, which is three positions of 12 bytes each, so 1000 elements run far
  // past its end.
  broken("overrun.gltf", [](test::gltf_writer& w) { w.doc["accessors"][0]["count"] = 1000; });
  // The triangle has three vertices, so valid indices are 0 to 2 and 7 is out of range.
  broken("wild_index.gltf", [](test::gltf_writer& w) {
    w.doc["meshes"][0]["primitives"][0]["indices"] = w.indices({0, 1, 7}, 5121);
  });
  // Wraps one object in a scene, so the pointers of these cases start with /objects/0.
  auto object = [](const std::string& body) { return R"({"objects": [)" + body + "]}"; };
  // Puts the fields on the first component of that object, so their pointers start with
  // /objects/0/components/0/fields.
  auto probe_with = [&](const std::string& fields) {
    return object(R"({"name": "A", "components": [{"type": "probe", "fields": )" + fields + "}]}");
  };
  // Left without outer braces so that it can be joined with other keys of the same object.
  const std::string mesh = R"("mesh": {"gltf": "tri.gltf", "node": "Tri"})";

  const error_case cases[] = {
      {"malformed JSON", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}", "",
       "malformed JSON at line 3, column 18: syntax error"},
      {"truncated JSON", R"({"objects": [{"name": "A"})", "",
       "malformed JSON at line 1, column 27"},
      {"top level not an object", "[1]", "", "a scene file is a JSON object, got an array of 1"},
      {"objects not an array", R"({"objects": {"name": "A"}})", "/objects",
       "expected an array of objects, got an object"},
      {"object not an object", object("3"), "/objects/0", "expected an object, got a number"},
      {"unknown top-level key", R"({"object": []})", "/object", R"(unknown key "object")"},
      {"unknown object key", object(R"({"name": "A", "colour": 1})"), "/objects/0/colour",
       R"(unknown key "colour")"},
      {"unknown component key",
       object(R"({"name": "A", "components": [{"type": "camera", "field": {}}]})"),
       "/objects/0/components/0/field", R"(unknown key "field")"},
      {"component without a type", object(R"({"name": "A", "components": [{"fields": {}}]})"),
       "/objects/0/components/0", R"(a component needs a "type")"},
      {"unknown component type", object(R"({"name": "A", "components": [{"type": "tapper"}]})"),
       "/objects/0/components/0/type", R"(unknown component type "tapper")"},
      {"unknown field",
       object(R"({"name": "A", "components": [{"type": "camera", "fields": {"fov": 40}}]})"),
       "/objects/0/components/0/fields/fov", R"(unknown field "fov" on camera)"},
      {"string for a float",
       object(R"({"name": "A", "components": [{"type": "camera", "fields": {"near_clip": "x"}}]})"),
       "/objects/0/components/0/fields/near_clip", "expected a number, got a string"},
      {"two numbers for a vec3", object(R"({"name": "A", "position": [1, 2]})"),
       "/objects/0/position", "expected [x, y, z], got an array of 2"},
      {"object without a name", object("{}"), "/objects/0", R"(an object needs a "name")"},
      {"reference to nothing", probe_with(R"({"target": "Nobody"})"),
       "/objects/0/components/0/fields/target", R"(no object named "Nobody")"},
      {"state set by content", probe_with(R"({"heading": 90})"),
       "/objects/0/components/0/fields/heading",
       "heading is state the component keeps for itself; content cannot set it"},
      {"reference to an object without the component", probe_with(R"({"eye": "A"})"),
       "/objects/0/components/0/fields/eye", R"(object "A" has no camera)"},
      {"unknown material", object(R"({"name": "A", )" + mesh + R"(, "material": "Steel"})"),
       "/objects/0/material", R"(unknown material "Steel")"},
      {"unknown shader", R"({"materials": {"M": {"shader": "glass"}}})", "/materials/M/shader",
       R"(unknown shader "glass")"},
      {"material without a renderer",
       R"({"materials": {"M": {}}, "objects": [{"name": "A", "material": "M"}]})",
       "/objects/0/material", R"("material" needs a "mesh" or a mesh_renderer)"},
      {"unknown template", object(R"({"name": "A", "template": "organ"})"), "/objects/0/template",
       R"(unknown template "organ")"},
      {"template cycle",
       R"({"templates": {"a": {"template": "b"}, "b": {"template": "a"}},
           "objects": [{"name": "A", "template": "a"}]})",
       "/templates/b/template", "template cycle: a -> b -> a"},
      {"mesh without a node", object(R"({"name": "A", "mesh": {"gltf": "tri.gltf"}})"),
       "/objects/0/mesh", R"(a mesh needs "gltf" and "node", or "primitive")"},
      {"unknown primitive", object(R"({"name": "A", "mesh": {"primitive": "torus"}})"),
       "/objects/0/mesh/primitive", R"(unknown primitive "torus" (cube or sphere))"},
      {"primitive and glTF node together",
       object(R"({"name": "A", "mesh": {"primitive": "cube", "gltf": "tri.gltf"}})"),
       "/objects/0/mesh", "a mesh is a glTF node or a primitive, not both"},
      {"missing glTF file",
       object(R"({"name": "A", "mesh": {"gltf": "gone.gltf", "node": "Tri"}})"),
       "/objects/0/mesh/gltf", R"(glTF file "gone.gltf" cannot be opened)"},
      {"missing glTF hierarchy", object(R"({"name": "A", "gltf": "gone.gltf"})"), "/objects/0/gltf",
       R"(glTF file "gone.gltf" cannot be opened)"},
      {"truncated glTF", object(R"({"name": "A", "gltf": "short.gltf"})"), "/objects/0/gltf",
       R"(glTF file "short.gltf" is malformed: )"},
      {"glTF and mesh together", object(R"({"name": "A", "gltf": "tri.gltf", )" + mesh + "}"),
       "/objects/0/gltf", R"(an object takes "gltf" (its hierarchy) or "mesh", not both)"},
      {"unknown glTF node",
       object(R"({"name": "A", "mesh": {"gltf": "tri.gltf", "node": "Nope"}})"),
       "/objects/0/mesh/node", R"(no node "Nope" in "tri.gltf")"},
      {"glTF mesh index out of range",
       object(R"({"name": "A", "mesh": {"gltf": "far_mesh.gltf", "node": "Tri"}})"),
       "/nodes/0/mesh", "mesh index 5 is out of range (1 in the file)", "far_mesh.gltf"},
      {"the object using that mesh",
       object(R"({"name": "A", "mesh": {"gltf": "far_mesh.gltf", "node": "Tri"}})"),
       "/objects/0/mesh/node", R"(the mesh of node "Tri" in "far_mesh.gltf" cannot be read)"},
      {"accessor past its buffer view", object(R"({"name": "A", "gltf": "overrun.gltf"})"),
       "/accessors/0", "1000 elements from byte 0 do not fit in buffer view 0 (36 bytes)",
       "overrun.gltf"},
      {"index past the vertices", object(R"({"name": "A", "gltf": "wild_index.gltf"})"),
       "/meshes/0/primitives/0/indices", "index 7 is out of range (3 vertices)", "wild_index.gltf"},
  };
  auto classes = test::test_classes();
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = load_scene_text(c.scene, dir / "scene.json", classes);
    // Even text that is not JSON at all must give a scene, so callers can use the pointer without
    // checking the errors first.
    ASSERT_NE(r.scene, nullptr);
    // Errors inside a glTF file carry its normalised path with forward slashes, while errors in
    // the scene carry the path just as it was passed in.
    std::string file =
        c.gltf ? (dir / c.gltf).lexically_normal().generic_string() : (dir / "scene.json").string();
    // Looks for the wanted error anywhere in the list, since a scene may give more than one, as
    // the one using far_mesh.gltf does.
    bool found = std::any_of(r.errors.begin(), r.errors.end(), [&](const content_error& e) {
      return e.file == file && e.pointer == c.pointer &&
             e.message.find(c.message) != std::string::npos;
    });
    EXPECT_TRUE(found) << "wanted " << file << ": " << c.pointer << ": " << c.message << "\ngot:\n"
                       << listed(r.errors);
  }
}

TEST(ContentErrors, EveryProblemIsReportedAndTheRestIsBuilt) {
  auto classes = test::test_classes();
  auto r = load_scene_text(R"({
    "objects": [
      {"name": "A", "scale": "big", "components": [
        {"type": "probe", "fields": {"count": "one", "label": "kept", "target": "Ghost", "ratio": 0.5}},
        {"type": "nothing"}]},
      {"name": "B", "position": [1, 2, 3], "spin": 4, "children": [{"name": "C", "active": 0}]}
    ]})",
                           "many.json", classes);
  std::vector<std::string> pointers;
  for (auto& e : r.errors) pointers.push_back(e.pointer);
  // Sorted so that the test depends on which problems are reported and not on their order.
  std::sort(pointers.begin(), pointers.end());
  // Six mistakes give six pointers. The valid values beside them, such as label, ratio and B's
  // position, must not be listed, and an exact comparison also catches repeated errors.
  EXPECT_EQ(pointers, (std::vector<std::string>{
                          "/objects/0/components/0/fields/count",
                          "/objects/0/components/0/fields/target",
                          "/objects/0/components/1/type",
                          "/objects/0/scale",
                          "/objects/1/children/0/active",
                          "/objects/1/spin",
                      }))
      << listed(r.errors);
  EXPECT_FALSE(r.ok());
  // What could be read was still built.
  auto* a = r.scene->find_any("A");
  ASSERT_NE(a, nullptr);
  auto* p = a->get_component<test::probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->label, "kept");
  EXPECT_EQ(p->ratio, 0.5f);
  // The refused string leaves count at its default, while label and ratio, set on the same
  // component, are kept.
  EXPECT_EQ(p->count, 0);
  // A refused scale leaves the object at its default of 1 on each axis.
  EXPECT_EQ(a->transform().local_scale(), (vec3{1, 1, 1}));
  // The unknown key "spin" does not stop B's position or its child from being read.
  EXPECT_EQ(r.scene->find_any("B")->transform().local_position(), (vec3{1, 2, 3}));
  EXPECT_NE(r.scene->find_any("B/C"), nullptr);
}

// An empty string or null means no reference, both for a single field and inside a list. A name
// that matches nothing is an error, as the table above shows with "Nobody".
TEST(ContentErrors, EmptyReferencesAreAllowed) {
  auto classes = test::test_classes();
  auto r = load_scene_text(R"({"objects": [{"name": "A", "components": [{"type": "probe",
      "fields": {"target": "", "eye": null, "parts": [null, ""], "skin": null}}]}]})",
                           "empty.json", classes);
  EXPECT_TRUE(r.ok()) << listed(r.errors);
}

TEST(ContentErrors, ATemplateProblemIsReportedOnceForAllItsUses) {
  auto classes = test::test_classes();
  auto r = load_scene_text(R"({
    "templates": {"part": {"colour": 1, "components": [{"type": "probe", "fields": {"count": "x"}}]}},
    "objects": [{"name": "A", "template": "part"}, {"name": "B", "template": "part"}]})",
                           "once.json", classes);
  // Two mistakes in a template used by two objects give two errors, not four, and they point into
  // the template instead of at A or B.
  ASSERT_EQ(r.errors.size(), 2u) << listed(r.errors);
  EXPECT_EQ(r.errors[0].pointer, "/templates/part/colour");
  EXPECT_EQ(r.errors[1].pointer, "/templates/part/components/0/fields/count");
  // The bad count does not cost the later user of the template its component.
  EXPECT_NE(r.scene->find_any("B")->get_component<test::probe>(), nullptr);
}

TEST(ContentErrors, ToStringNamesFilePointerAndMessage) {
  EXPECT_EQ((content_error{"a.json", "/objects/3", "bad"}).to_string(), "a.json: /objects/3: bad");
  // With no pointer its separator goes too, so the text has no doubled colon.
  EXPECT_EQ((content_error{"a.json", "", "bad"}).to_string(), "a.json: bad");
  // A key is escaped as JSON Pointer requires: "/" becomes "~1" and "~" becomes "~0". Otherwise
  // the slash in "a/b~c" would read as a step into another level.
  EXPECT_EQ(pointer_to("/templates", "a/b~c"), "/templates/a~1b~0c");
}

TEST(ContentErrors, MissingSceneFile) {
  auto classes = test::test_classes();
  auto r = load_scene_file(test::test_folder() / "nowhere.json", classes);
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0].message, "cannot read the scene file");
  // A file that cannot be read still gives a scene, the same as one with bad content.
  ASSERT_NE(r.scene, nullptr);
}

}  // namespace
}  // namespace bq

/*
 * Tests how JSON content reaches C++ components by name: fields are set and read, operations
 * invoked, and classes found in a registry. The fixture builds a small scene with one probe, and
 * most tests look up a field or operation of the probe's class and apply it to that instance.
 * Calls that can fail report through a returned string, where an empty one means success. The
 * larger tests are tables of JSON text run in a loop, with SCOPED_TRACE naming the failing row.
 * What the probe recorded in its calls list, or in the platform log, shows whether its code really
 * ran.
 */
#include <gtest/gtest.h>

#include "platform/content/reflection.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "tests/content/probe.h"

namespace bq {
namespace {

using nlohmann::json;
using test::probe;

// A probe on "Holder", with a child "Arm", a camera "Lens" and two materials.
class Reflection : public ::testing::Test {
 protected:
  // The scene must exist before ctx is built on it, and classes before cls() is used in the body.
  // BQ_SOURCE_DIR has to be a string literal, because it is joined to the path by literal
  // concatenation.
  Reflection() : ctx(s, BQ_SOURCE_DIR "/tests/fixtures/content") {
    auto& holder = s.create("Holder");
    s.create("Arm", &holder);
    s.create("Lens").add_component<camera>();
    // The class creates the component on the holder and returns it as the base type; the cast
    // holds because cls() is the class registered as "probe".
    p = static_cast<probe*>(&cls().create(holder));
    for (auto* name : {"Skin", "Xray"}) {
      auto m = std::make_shared<material>();
      m->name = name;
      ctx.add_material(m);
    }
  }
  const component_class& cls() const { return *classes.find("probe"); }
  // Uses EXPECT because ASSERT only compiles in functions returning void. The name must be a
  // registered one, since the result is dereferenced either way.
  const field_info& field(const std::string& name) const {
    auto* f = cls().field(name);
    EXPECT_NE(f, nullptr) << name;
    return *f;
  }

  // Declaration order matters: members are initialised top to bottom, and ctx takes s.
  class_registry classes = test::test_classes();
  scene s;
  resolve_context ctx;
  probe* p = nullptr;
};

// Both values are JSON text, parsed before use, so a string value carries its own quotes.
struct round_trip_case {
  const char* field;
  const char* written;
  const char* read_back;  // nullptr: the same as written
};

// Rows with a read_back show where a value is normalised: "Holder/Arm" comes back as the bare name
// "Arm", an empty target name as null, a quaternion of length 2 as length 1, and a colour of three
// parts gains alpha 1. For ratio, 0.1 must come back as 0.1 and not as the float widened to a
// double, about 0.10000000149. A glTF shape reads back as a plain string, a form that set itself
// refuses.
TEST_F(Reflection, EveryFieldTypeReadsBackWhatWasSet) {
  const round_trip_case cases[] = {
      {"flag", "true", nullptr},
      {"count", "7", nullptr},
      {"count", "-7.0", "-7"},
      {"ratio", "0.1", nullptr},
      {"ratio", "-2.5", nullptr},
      {"precise", "0.1", nullptr},
      {"label", R"("Brain")", nullptr},
      {"offset", "[1, -2]", nullptr},
      {"position", "[1, 2, 3.5]", nullptr},
      {"plane", "[1, 2, 3, 4]", nullptr},
      {"turn", R"({"quat": [0, 0, 0, 1]})", nullptr},
      {"turn", R"({"quat": [0, 0, 0, -2]})", R"({"quat": [0, 0, 0, -1]})"},
      {"tint", "[1, 0.5, 0.25, 0.75]", nullptr},
      {"tint", "[1, 0.5, 0.25]", "[1, 0.5, 0.25, 1]"},
      {"mode", "3", nullptr},
      {"steps", "[1, 2, 3]", nullptr},
      {"steps", "[]", nullptr},
      {"names", R"(["a", "b"])", nullptr},
      {"target", R"("Lens")", nullptr},
      {"target", R"("Holder/Arm")", R"("Arm")"},
      {"target", "null", nullptr},
      {"target", R"("")", "null"},
      {"anchor", R"("Arm")", nullptr},
      {"eye", R"("Lens")", nullptr},
      {"parts", R"(["Lens", null, "Arm"])", nullptr},
      {"skin", R"("Xray")", nullptr},
      {"skin", "null", nullptr},
      {"materials", R"(["Skin", "Xray", "Skin"])", nullptr},
      {"shape", R"({"gltf": "meshes/parts.gltf", "node": "Heart_"})", R"("Quad")"},
      {"shape", "null", nullptr},
      {"enabled", "false", nullptr},
  };
  // The rows share one probe, so each set replaces what an earlier row left in that field.
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.written);
    auto& f = field(c.field);
    EXPECT_EQ(f.set(*p, json::parse(c.written), ctx), "");
    // The comparison is between JSON values, not text, so whole numbers and floats of equal value
    // match: [1, -2] equals [1.0, -2.0].
    EXPECT_EQ(f.get(*p), json::parse(c.read_back ? c.read_back : c.written));
  }
}

// Looks at the members directly, because a setter and getter that were wrong in the same way would
// still pass a round trip.
TEST_F(Reflection, SetWritesTheMember) {
  auto set = [&](const char* name, const char* value) {
    EXPECT_EQ(field(name).set(*p, json::parse(value), ctx), "") << name;
  };
  set("offset", "[1, -2]");
  set("position", "[1, 2, 3]");
  set("plane", "[4, 3, 2, 1]");
  set("tint", "[0.5, 0.25, 1]");
  set("turn", "[0, 90, 0]");
  set("mode", "3");
  set("target", R"("Holder/Arm")");
  set("anchor", R"("Lens")");
  set("eye", R"("Lens")");
  set("parts", R"([null, "Lens"])");
  set("materials", R"(["Xray", "Skin"])");
  set("shape", R"({"gltf": "meshes/parts.gltf", "node": "Stomach_"})");
  set("enabled", "false");
  EXPECT_EQ(p->offset, (vec2{1, -2}));
  EXPECT_EQ(p->position, (vec3{1, 2, 3}));
  EXPECT_EQ(p->plane, (vec4{4, 3, 2, 1}));
  // Only three parts were written; the fourth is the default alpha of 1.
  EXPECT_EQ(p->tint, (color{0.5f, 0.25f, 1, 1}));
  vec3 forward = p->turn * vec3{0, 0, 1};  // yaw 90 turns forward to +x
  // Compared with a tolerance, since a rotation built from an angle of 90 degrees carries rounding
  // error.
  EXPECT_NEAR(forward.x, 1, 1e-6f);
  EXPECT_NEAR(forward.z, 0, 1e-6f);
  EXPECT_EQ(p->mode, test::probe_mode::busy);
  EXPECT_EQ(p->target.get(), s.find_any("Arm"));
  // The content named an object, and the reference resolves to that object's transform; eye does
  // the same with its camera.
  EXPECT_EQ(p->anchor.get(), &s.find_any("Lens")->transform());
  EXPECT_EQ(p->eye.get(), s.find_any("Lens")->get_component<camera>());
  ASSERT_EQ(p->parts.size(), 2u);
  // A null entry keeps its place in the list, so "Lens" stays at index 1 and the size is 2.
  EXPECT_FALSE(p->parts[0]);
  EXPECT_EQ(p->parts[1].get(), s.find_any("Lens"));
  ASSERT_EQ(p->materials.size(), 2u);
  EXPECT_EQ(p->materials[0], ctx.find_material("Xray"));
  EXPECT_EQ(p->materials[1], ctx.find_material("Skin"));
  ASSERT_NE(p->shape, nullptr);
  EXPECT_EQ(p->shape->triangle_count(), 1u);
  EXPECT_FALSE(p->enabled);
}

// Here error is a part of the message to look for, not the whole of it.
struct wrong_value_case {
  const char* field;
  const char* written;
  const char* error;
};

// Covers wrong JSON types, wrong lengths, numbers out of range and names that resolve to nothing.
// 3000000000 is whole but above the int32_t limit of 2147483647, and 1e300 fits a double but not a
// float. Array errors count items from 0 and are gathered rather than stopping at the first: [1,
// "x", 2.5] reports items 1 and 2.
TEST_F(Reflection, WrongValuesAreRefusedAndLeaveTheField) {
  const wrong_value_case cases[] = {
      {"flag", R"("yes")", "expected true or false, got a string"},
      {"count", "2.5", "expected a whole number, got 2.5"},
      {"count", R"("3")", "expected a whole number, got a string"},
      {"count", "3000000000", "whole number 3000000000 is out of range"},
      {"ratio", R"("wide")", "expected a number, got a string"},
      {"ratio", "1e300", "is out of range"},
      {"label", "5", "expected a string, got a number"},
      {"position", "[1, 2]", "expected [x, y, z], got an array of 2"},
      {"position", R"([1, "2", 3])", "expected [x, y, z], got an array of 3"},
      {"offset", R"({"x": 1})", "expected [x, y], got an object"},
      {"turn", "[0, 0, 0, 1]", "expected Euler angles [x, y, z]"},
      {"turn", R"({"quat": [0, 0, 0, 0]})", "cannot have zero length"},
      {"tint", "[1, 1]", "expected [r, g, b] or [r, g, b, a], got an array of 2"},
      {"mode", R"("busy")", "expected a whole number, got a string"},
      {"steps", "3", "expected an array, got a number"},
      {"steps", R"([1, "x", 2.5])",
       "item 1: expected a whole number, got a string; item 2: expected a whole number, got 2.5"},
      {"target", R"("Nobody")", R"(no object named "Nobody")"},
      {"target", "3", "expected an object name, got a number"},
      {"eye", R"("Holder")", R"(object "Holder" has no camera)"},
      {"parts", R"(["Lens", "Ghost"])", R"(item 1: no object named "Ghost")"},
      {"skin", R"("Steel")", R"(unknown material "Steel")"},
      {"materials", R"(["Skin", 4])", "item 1: expected a material name, got a number"},
      {"shape", R"("Quad")",
       R"(expected {"gltf": file, "node": name} or {"primitive": name}, got a string)"},
      {"shape", R"({"gltf": "meshes/parts.gltf", "node": "Nope"})",
       R"(no node "Nope" in "meshes/parts.gltf")"},
      {"shape", R"({"gltf": "meshes/parts.gltf", "node": "Empty_"})", "has no mesh"},
      {"shape", R"({"gltf": "meshes/gone.gltf", "node": "A"})",
       R"(glTF file "meshes/gone.gltf" cannot be opened)"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.written);
    auto& f = field(c.field);
    // Taken per row, so the check holds whatever the field contained. For parts it also shows that
    // a list with one bad entry is not half stored.
    json before = f.get(*p);
    // The streamed set call is evaluated only when the expectation fails, to print the full
    // message.
    EXPECT_NE(f.set(*p, json::parse(c.written), ctx).find(c.error), std::string::npos)
        << f.set(*p, json::parse(c.written), ctx);
    EXPECT_EQ(f.get(*p), before);
  }
  // The count rows matter here, as count is the probe field with a hook.
  EXPECT_TRUE(p->calls.empty()) << "a post-set hook ran after a refused value";
}

TEST_F(Reflection, PostSetHookRunsAfterTheValueIsSet) {
  auto& count = field("count");
  EXPECT_EQ(count.set(*p, 5, ctx), "");
  EXPECT_EQ(count.set(*p, -1, ctx), "");
  EXPECT_EQ(p->calls, (std::vector<std::string>{"count_changed(5)", "count_changed(-1)"}));
  // Fields without a hook run none.
  EXPECT_EQ(field("ratio").set(*p, 2, ctx), "");
  // Still the two entries from count, so setting ratio added nothing.
  EXPECT_EQ(p->calls.size(), 2u);
}

struct operation_case {
  const char* op;
  const char* args;
  const char* error;  // "" when the call goes through
  const char* call;   // what the probe saw
};

// Arguments normally come as an array, but null stands for none and a bare value for a single one:
// "Brain" and ["Brain"] both call set_label(Brain). Messages count arguments from 1, unlike array
// items in field errors. Types are not converted, so true is no number and 1 is no boolean.
TEST_F(Reflection, OperationsCheckTheirArguments) {
  const operation_case cases[] = {
      {"hide", "[]", "", "hide()"},
      {"hide", "null", "", "hide()"},
      {"hide", R"(["x"])", "hide takes no arguments, got 1", nullptr},
      {"set_label", R"(["Brain"])", "", "set_label(Brain)"},
      {"set_label", R"("Brain")", "", "set_label(Brain)"},
      {"set_label", "[]", "set_label takes 1 argument, got 0", nullptr},
      {"set_label", R"(["a", "b"])", "set_label takes 1 argument, got 2", nullptr},
      {"set_label", "[1]", "argument 1 of set_label: expected a string, got a number", nullptr},
      {"show_text", R"(["Lungs"])", "", "show_text(Lungs)"},
      {"scale_by", "[0.5]", "", "scale_by(0.500000)"},
      {"scale_by", "[true]", "argument 1 of scale_by: expected a number, got a boolean", nullptr},
      {"jump", "[3]", "", "jump(3)"},
      {"jump", "[1.5]", "argument 1 of jump: expected a whole number, got 1.5", nullptr},
      {"toggle", "[false]", "", "toggle(false)"},
      {"toggle", "[1]", "argument 1 of toggle: expected true or false, got a number", nullptr},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " " + c.args);
    // Cleared per row so that the list can be compared whole.
    p->calls.clear();
    auto* op = cls().operation(c.op);
    ASSERT_NE(op, nullptr);
    // Compares the entire message, so any change of wording in the binding shows up here.
    EXPECT_EQ(op->invoke(*p, json::parse(c.args)), c.error);
    // A refused call must leave the list empty, which proves the check comes before the method
    // runs.
    EXPECT_EQ(p->calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{});
  }
}

TEST_F(Reflection, ConstOperationsAndArity) {
  p->label = "lungs";
  // Drops whatever was logged earlier, so that the next take holds only the line from report.
  platform_log().take();
  EXPECT_EQ(cls().operation("report")->invoke(*p, json::array()), "");
  EXPECT_EQ(platform_log().take(), std::vector<std::string>{"report lungs"});
  EXPECT_EQ(cls().operation("hide")->arity(), 0u);
  EXPECT_EQ(cls().operation("set_label")->arity(), 1u);
  EXPECT_EQ(cls().operation("nothing"), nullptr);
  EXPECT_EQ(cls().field("nothing"), nullptr);
}

// A field or operation belongs to one class but accepts any component, so the type is checked at
// run time. set and invoke can say so in their returned string; get has only a value to return and
// gives null.
TEST_F(Reflection, ComponentsOfAnotherClassAreRefused) {
  auto* lens = s.find_any("Lens")->get_component<camera>();
  EXPECT_EQ(cls().operation("hide")->invoke(*lens, json::array()), "not a probe");
  EXPECT_EQ(field("count").set(*lens, 3, ctx), "not a probe");
  EXPECT_TRUE(field("count").get(*lens).is_null());
}

// The member is written directly, as the component itself would do. 12.5 is exact in both float
// and double, so plain equality is enough.
TEST_F(Reflection, StateIsReadButNotSet) {
  p->heading = 12.5f;
  auto& f = field("heading");
  EXPECT_TRUE(f.state());
  EXPECT_FALSE(field("ratio").state());
  EXPECT_EQ(f.set(*p, 90, ctx),
            "heading is state the component keeps for itself; content cannot set it");
  // The refused 90 must not have reached the member.
  EXPECT_EQ(p->heading, 12.5f);
  EXPECT_EQ(f.read(*p), 12.5);
  EXPECT_EQ(f.get(*p), 12.5);
  auto* lens = s.find_any("Lens")->get_component<camera>();
  EXPECT_TRUE(f.read(*lens).is_null());
}

struct script_read_case {
  const char* field;
  const char* written;
  const char* content_form;  // what get gives
  const char* script_form;   // what read gives
};

// A script reads references as scene paths, which tell apart objects of one
// name; content keeps its own form, and other values read the same either way.
TEST_F(Reflection, ScriptsReadReferencesAsScenePaths) {
  // Makes a second "Arm", so the bare name no longer says which object is meant. get gives "Arm"
  // for both, while read gives "Holder/Arm" or "Lens/Arm". Setting anchor to plain "Arm" is
  // expected to pick the one under Holder.
  s.create("Arm", s.find_any("Lens"));
  const script_read_case cases[] = {
      {"target", R"("Lens/Arm")", R"("Arm")", R"("Lens/Arm")"},
      {"target", R"("Lens")", R"("Lens")", R"("Lens")"},
      {"target", "null", "null", "null"},
      {"anchor", R"("Arm")", R"("Arm")", R"("Holder/Arm")"},
      {"eye", R"("Lens")", R"("Lens")", R"("Lens")"},
      {"parts", R"(["Holder/Arm", null, "Lens/Arm"])", R"(["Arm", null, "Arm"])",
       R"(["Holder/Arm", null, "Lens/Arm"])"},
      {"ratio", "0.1", "0.1", "0.1"},
      {"names", R"(["a", "b"])", R"(["a", "b"])", R"(["a", "b"])"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.written);
    auto& f = field(c.field);
    // Stops at a failed set, since the reads below would then compare a value left over from
    // before.
    ASSERT_EQ(f.set(*p, json::parse(c.written), ctx), "");
    EXPECT_EQ(f.get(*p), json::parse(c.content_form));
    EXPECT_EQ(f.read(*p), json::parse(c.script_form));
  }
}

// The probe was made through its registered class, and must still get its update hook and be found
// on its object by class name.
TEST_F(Reflection, CreatedComponentsTakeTheirHooks) {
  s.run_starts();
  s.run_hook(hook::update);
  EXPECT_EQ(p->updates, 1);
  EXPECT_EQ(&p->object(), s.find_any("Holder"));
  EXPECT_EQ(s.find_any("Holder")->get_component("probe"), p);
}

TEST_F(Reflection, RegistryFindsClassesByName) {
  std::vector<std::string> names;
  for (auto* c : classes.all()) names.push_back(c->name());
  // The engine's classes in the order they were added, the test's own last.
  ASSERT_GT(names.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
            (std::vector<std::string>{"camera", "mesh_renderer", "mesh_collider"}));
  EXPECT_EQ(names.back(), "probe");
  EXPECT_EQ(classes.find("probe"), &cls());
  // Lookup is case sensitive.
  EXPECT_EQ(classes.find("Probe"), nullptr);
  // Adding a class again replaces it rather than listing it twice.
  classes.add<probe>();
  EXPECT_EQ(classes.all().size(), names.size());
  EXPECT_EQ(classes.find("probe")->name(), "probe");
}

// Uses the engine's own classes in place of the probe, setting fields by name and checking the
// result through the C++ types.
TEST_F(Reflection, EngineClassesReachTheirState) {
  auto& o = s.create("Part");
  auto& renderer = classes.find("mesh_renderer")->create(o);
  auto& collider = classes.find("mesh_collider")->create(o);
  auto& lens = *s.find_any("Lens")->get_component<camera>();
  auto* material_field = classes.find("mesh_renderer")->field("material");
  ASSERT_NE(material_field, nullptr);
  EXPECT_EQ(material_field->set(renderer, "Skin", ctx), "");
  EXPECT_EQ(static_cast<mesh_renderer&>(renderer).shared_material(), ctx.find_material("Skin"));
  EXPECT_EQ(material_field->get(renderer), "Skin");
  // A list of two-element pairs that start with strings becomes a JSON object, here {"gltf": ...,
  // "node": ...}.
  json mesh_ref = {{"gltf", "meshes/parts.gltf"}, {"node", "Liver_"}};
  EXPECT_EQ(classes.find("mesh_collider")->field("shared_mesh")->set(collider, mesh_ref, ctx), "");
  EXPECT_EQ(classes.find("mesh_renderer")->field("mesh")->set(renderer, mesh_ref, ctx), "");
  // Both fields were given the same file and node, and must end up with equal mesh pointers.
  EXPECT_EQ(static_cast<mesh_collider&>(collider).shared_mesh,
            static_cast<mesh_renderer&>(renderer).mesh);
  // This camera was added with add_component, not created by its registered class, yet its fields
  // can be set the same way.
  EXPECT_EQ(classes.find("camera")->field("field_of_view")->set(lens, 35, ctx), "");
  EXPECT_EQ(lens.field_of_view, 35);
}

}  // namespace
}  // namespace bq

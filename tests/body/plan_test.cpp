/*
 * Feeds small JSON plans to `load_body_plan` and checks both the plan it builds and the errors it
 * reports. Each test writes its files into its own temporary folder, loads `body.json` from there
 * and looks at the returned plan and the `errors` list, which stays empty for a good plan. The
 * tests for good plans cover expansion into pairs and series, the nesting of groups, and sets. The
 * broken plans run through one parameterized test, where each case pairs a faulty text with a
 * piece of the first message expected.
 */
#include <gtest/gtest.h>

#include "tests/services/temp_folder.h"
#include "tools/body/body_plan.h"

namespace bq::body {
namespace {

// Writes a top plan with one material "bone", one system file and, when given,
// more top-level keys (`extra` is spliced in as "key": value, ...) and a set file.
body_plan load_with(const test::temp_folder& dir, const std::string& system_file,
                    std::vector<std::string>& errors, const std::string& extra = "",
                    const std::string& set_file = "") {
  // The trailing comma matters: this text and `extra` are placed ahead of "materials", which is
  // always written, so each of them must end with a comma to keep the JSON valid.
  std::string sets = set_file.empty() ? "" : R"("sets": ["sets.json"], )";
  test::write_text(
      dir / "body.json",
      "{" + extra + sets +
          R"("materials": {"bone": {"color": [0.9, 0.85, 0.75]}}, "systems": ["bones.json"]})");
  // Both side files are written under the names the top plan lists, and before the load, which
  // would otherwise report them as files that cannot be opened.
  test::write_text(dir / "bones.json", system_file);
  if (!set_file.empty()) test::write_text(dir / "sets.json", set_file);
  return load_body_plan(dir / "body.json", errors);
}

// Two entries that expand to four parts. The first holds {Side} and {side}, which yield a left and
// a right femur; the second is a series of two names, with the position and scale at the same
// index belonging to each name. The second also sets its own group, while system and material come
// from the top of the file.
const char* const femur_series =
    R"({"system": "Skeletal System", "group": "Legs", "material": "bone",
  "parts": [{"name": "{Side} femur", "position": [0.1, 0.7, 0], "rotation": [0, 30, 0],
             "description": "The {side} thigh bone.",
             "sdf": [{"kind": "capsule", "from": [0.1, 0, 0], "to": [0.1, 0.4, 0], "radius": 0.02}]},
            {"series": {"names": ["A1", "A2"], "positions": [[0, 1, 0], [0, 2, 0]], "scales": [[1, 1, 1], [2, 2, 2]]},
             "group": "Column", "description": "{name} is a test bone.",
             "sdf": [{"kind": "sphere", "center": [0.01, 0, 0], "radius": 0.01}]}]})";

TEST(body_plan, sides_expand_into_mirrored_pairs) {
  test::temp_folder dir;
  std::vector<std::string> errors;
  body_plan plan = load_with(dir, femur_series, errors);
  // An assertion rather than an expectation: the parts are indexed below, which is only valid when
  // the load went through. The message reads `errors[0]` only on failure, when the list has an
  // entry.
  ASSERT_TRUE(errors.empty()) << errors[0];
  // Two femurs from the sided entry plus A1 and A2 from the series.
  ASSERT_EQ(plan.parts.size(), 4u);
  const part_plan& left = plan.parts[0];
  const part_plan& right = plan.parts[1];
  EXPECT_EQ(left.name, "Left femur");
  EXPECT_EQ(right.name, "Right femur");
  EXPECT_EQ(left.description, "The left thigh bone.");
  EXPECT_EQ(right.description, "The right thigh bone.");
  // The body's left is +x; the right side is its mirror image, node and recipe.
  EXPECT_FLOAT_EQ(left.position.x, 0.1f);
  EXPECT_FLOAT_EQ(right.position.x, -0.1f);
  // The node's position and the points of its recipe are mirrored separately. Flipping the
  // position alone would leave the capsule's start at +0.1 from a node at -0.1, back on the middle
  // plane of the body.
  EXPECT_FLOAT_EQ(right.solid.primitives[0].from.x, -0.1f);
  // The rotations are compared by where they send the forward axis, not number by number, as two
  // different quaternions can stand for the same turn. A mirror across x flips the x of that
  // direction and leaves its z alone.
  vec3 ahead_left = left.rotation * vec3{0, 0, 1};
  vec3 ahead_right = right.rotation * vec3{0, 0, 1};
  EXPECT_NEAR(ahead_left.x, -ahead_right.x, 1e-5f);
  EXPECT_NEAR(ahead_left.z, ahead_right.z, 1e-5f);
}

TEST(body_plan, series_place_and_size_each_item) {
  test::temp_folder dir;
  std::vector<std::string> errors;
  body_plan plan = load_with(dir, femur_series, errors);
  ASSERT_TRUE(errors.empty()) << errors[0];
  // Expanded parts keep the order of the file: the femur pair takes indices 0 and 1, so the series
  // starts at 2.
  const part_plan& a1 = plan.parts[2];
  const part_plan& a2 = plan.parts[3];
  EXPECT_EQ(a1.name, "A1");
  EXPECT_EQ(a2.description, "A2 is a test bone.");
  EXPECT_EQ(a2.group, "Column");
  // The series names a group but no system, so this value can only come from the top of the file.
  EXPECT_EQ(a2.system, "Skeletal System");
  EXPECT_FLOAT_EQ(a2.position.y, 2.0f);
  EXPECT_FLOAT_EQ(a1.solid.primitives[0].radius, 0.01f);
  // The scale is worked into the recipe itself. A2 has scale 2, so its radius goes from 0.01 to
  // 0.02 and its centre moves from 0.01 to 0.02 with it; A1 has scale 1 and keeps 0.01.
  EXPECT_FLOAT_EQ(a2.solid.primitives[0].radius, 0.02f);
  EXPECT_FLOAT_EQ(a2.solid.primitives[0].center.x, 0.02f);
}

// One faulty plan and what must be said about it. The struct holds bare pointers, so the texts
// have to outlive the test run; they are string literals or the namespace-scope strings below.
struct broken_case {
  const char* name;
  const char* system_file;
  const char* message;     // a piece of the first error
  const char* extra = "";  // more top-level keys
  // When left empty, no sets.json is written and the top plan gets no "sets" key.
  const char* set_file = "";
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `broken_case`. Without it a failing case would be printed as raw bytes.
void PrintTo(const broken_case& c, std::ostream* os) { *os << c.name; }

class broken_plan : public ::testing::TestWithParam<broken_case> {};

// Only the first error is compared, as one fault may bring others after it. A case therefore also
// fixes which fault is reported first.
TEST_P(broken_plan, is_reported_where_it_is) {
  test::temp_folder dir;
  std::vector<std::string> errors;
  load_with(dir, GetParam().system_file, errors, GetParam().extra, GetParam().set_file);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find(GetParam().message), std::string::npos) << errors[0];
}

// Has no comma at either end, so it fits as the last key of a part; whatever comes before it must
// bring its own comma.
const char* const sphere_part =
    R"("sdf": [{"kind": "sphere", "center": [0, 0, 0], "radius": 0.01}])";

// Supplies the system, group and material, so that a part needs only a name, a description and a
// shape, and each case can leave out or spoil a single thing. `part` may hold several objects, as
// long as it brings the commas between them.
std::string system_with(const std::string& part) {
  return R"({"system": "S", "group": "G", "material": "bone", "parts": [)" + part + "]}";
}

// These texts are namespace-scope strings, not temporaries, because the cases keep the `c_str()`
// pointers until the tests run.
const std::string no_description =
    system_with(std::string(R"({"name": "A", )") + sphere_part + "}");
const std::string no_shape = system_with(R"({"name": "A", "description": "x."})");
// A subtracting sphere only takes away, and there is nothing here to take from, so the expected
// message is the same as for a part without any recipe.
const std::string only_carving =
    system_with(R"({"name": "A", "description": "x.", "sdf": [{"kind": "sphere", "op": "subtract",
                 "center": [0, 0, 0], "radius": 0.01}]})");
const std::string bad_kind =
    system_with(R"({"name": "A", "description": "x.", "sdf": [{"kind": "cone"}]})");
const std::string bad_radius = system_with(
    R"({"name": "A", "description": "x.", "sdf": [{"kind": "sphere", "center": [0, 0, 0], "radius": -1}]})");
const std::string unknown_material = system_with(
    std::string(R"({"name": "A", "material": "jelly", "description": "x.", )") + sphere_part + "}");
const std::string twice =
    system_with(std::string(R"({"name": "A", "description": "x.", )") + sphere_part +
                R"(}, {"name": "A", "description": "y.", )" + sphere_part + "}");
const std::string part_named_as_group =
    system_with(std::string(R"({"name": "G", "description": "x.", )") + sphere_part + "}");
// A names no sex and B is female, yet both fall into the file's group G.
const std::string mixed_group =
    system_with(std::string(R"({"name": "A", "description": "x.", )") + sphere_part +
                R"(}, {"name": "B", "sex": "female", "description": "y.", )" + sphere_part + "}");
// Two names but one position: the lists of a series are matched by index, so their lengths must
// agree.
const std::string series_mismatch = system_with(
    std::string(
        R"({"series": {"names": ["A", "B"], "positions": [[0, 0, 0]]}, "description": "x.", )") +
    sphere_part + "}");
// The wrong key also leaves the part without a description. The case expects the unknown key to be
// reported first, as that message points straight at the typing error.
const std::string misspelt =
    system_with(std::string(R"({"name": "A", "descripton": "x.", )") + sphere_part + "}");
const std::string slash_name =
    system_with(std::string(R"({"name": "A/B", "description": "x.", )") + sphere_part + "}");
// "G_isolet" is also the name of a view object in the body scene, where names must be unique.
const std::string view_name =
    system_with(std::string(R"({"name": "G_isolet", "description": "x.", )") + sphere_part + "}");
// Part A brings a second material called "A Xray", which is exactly the name of the second part's
// own material.
const std::string xray_clash =
    system_with(std::string(R"({"name": "A", "description": "x.", )") + sphere_part +
                R"(}, {"name": "A Xray", "description": "y.", )" + sphere_part + "}");
// Valid by itself: a female part alone in group F. The cases that use it add the fault through the
// "groups" they declare in `extra`.
const std::string female_part = system_with(
    std::string(R"({"name": "A", "group": "F", "sex": "female", "description": "x.", )") +
    sphere_part + "}");
// Has no recipe of its own, since "like" is meant to supply the shape.
const std::string like_unknown =
    system_with(R"({"name": "A", "like": "Nothing", "description": "x."})");
// A correct plan, so that in the cases using it the error can only come from the extra keys or the
// set file.
const std::string one_part =
    system_with(std::string(R"({"name": "A", "description": "x.", )") + sphere_part + "}");
// The clash is between the set A and the part A of `one_part`, which is loaded beside it; the
// set's own part B is fine.
const std::string a_set_named_as_part =
    R"({"sets": [{"name": "A", "explorer": "region", "system": "S", "parts": [{"name": "B", "material": "bone", "description": "x.", )" +
    std::string(sphere_part) + "}]}]}";
// Neither the set nor its part names a material, while a set of teeth must have one look for all
// its parts.
const std::string teeth_without_colour =
    R"({"sets": [{"name": "T", "explorer": "teeth", "system": "S", "parts": [{"name": "B", "description": "x.", )" +
    std::string(sphere_part) + "}]}]}";
const std::string unknown_explorer =
    R"({"sets": [{"name": "T", "explorer": "microscope", "system": "S", "parts": []}]})";

// One point gives a tube no length or direction; the least that works is two.
const std::string short_tube = system_with(
    R"({"name": "A", "description": "x.", "tubes": [{"points": [[0, 0, 0]], "radius": 0.01}]})");

const std::string hidden_but_tapped = system_with(
    std::string(R"({"name": "A", "active": false, "description": "x.", )") + sphere_part + "}");
// A stands before B and has no rotation, so neither the order nor a turn is what rules it out as a
// holder.
const std::string held_by_a_tapped_part =
    system_with(std::string(R"({"name": "A", "description": "x.", )") + sphere_part +
                R"(}, {"name": "B", "holder": "A", "collider": false, "description": "y.", )" +
                sphere_part + "}");

// Fields run in the order name, system file, message, extra keys, set file; set cases pass an
// empty `extra` to reach the last one. Messages give the place as a path with indices from zero:
// "/parts/0/sdf/0/kind" is the kind of the first primitive of the first part. Text in `extra` must
// end with a comma. Case names become test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    plans, broken_plan,
    ::testing::Values(
        broken_case{"malformed", "{\"parts\": [", "bones.json: is malformed"},
        broken_case{"no_description", no_description.c_str(), "/parts/0: missing \"description\""},
        broken_case{"no_shape", no_shape.c_str(), "/parts/0: has no shape"},
        broken_case{"only_carving", only_carving.c_str(), "/parts/0: has no shape"},
        broken_case{"bad_kind", bad_kind.c_str(), "/parts/0/sdf/0/kind: unknown kind \"cone\""},
        broken_case{"bad_radius", bad_radius.c_str(), "/parts/0/sdf/0/radius: must be greater"},
        broken_case{"unknown_material", unknown_material.c_str(), "names no known material"},
        broken_case{"twice", twice.c_str(), "part \"A\" has the name of a part"},
        broken_case{"part_named_as_group", part_named_as_group.c_str(),
                    "part \"G\" has the name of a group"},
        broken_case{"mixed_group", mixed_group.c_str(),
                    "group \"G\" mixes parts of different sexes"},
        broken_case{"series_mismatch", series_mismatch.c_str(),
                    "/parts/0/series/positions: expected one entry per name"},
        broken_case{"misspelt", misspelt.c_str(), "/parts/0/descripton: unknown key"},
        broken_case{"hidden_but_tapped", hidden_but_tapped.c_str(),
                    "/parts/0: only a part that takes no taps may start hidden"},
        broken_case{"held_by_a_tapped_part", held_by_a_tapped_part.c_str(),
                    "/parts/1/holder: \"A\" is no unturned part before it"},
        broken_case{"short_tube", short_tube.c_str(),
                    "/parts/0/tubes/0/points: expected at least two"},
        broken_case{"slash_in_name", slash_name.c_str(), "part \"A/B\" holds a \"/\""},
        broken_case{"name_of_a_view", view_name.c_str(),
                    "part \"G_isolet\" has the name of a view"},
        broken_case{"materials_clash", xray_clash.c_str(),
                    "the material \"A Xray\" of part \"A Xray\" is that of part \"A\""},
        broken_case{"like_unknown", like_unknown.c_str(),
                    "/parts/0/like: no part named \"Nothing\""},
        broken_case{"declared_twice", one_part.c_str(), "group \"H\" is declared twice",
                    R"("groups": [{"name": "H", "system": "S"}, {"name": "H", "system": "S"}], )"},
        broken_case{"group_without_system", one_part.c_str(),
                    "group \"H\" has no parts and names no system",
                    R"("groups": [{"name": "H"}], )"},
        broken_case{"declared_sex_differs", female_part.c_str(),
                    "group \"F\" is declared male but holds a part of another sex (\"A\")",
                    R"("groups": [{"name": "F", "system": "S", "sex": "male"}], )"},
        broken_case{"parent_unknown", one_part.c_str(),
                    "group \"G\" sits in \"Nowhere\", which is no group",
                    R"("groups": [{"name": "G", "parent": "Nowhere"}], )"},
        broken_case{
            "parent_of_other_sex", female_part.c_str(),
            "group \"F\" (female) cannot sit in \"G\" (both)",
            R"("groups": [{"name": "G", "system": "S"}, {"name": "F", "sex": "female", "parent": "G"}], )"},
        broken_case{
            "cycle", one_part.c_str(), "group \"H\" sits inside itself",
            R"("groups": [{"name": "H", "system": "S", "parent": "K"}, {"name": "K", "system": "S", "parent": "H"}], )"},
        broken_case{"listed_in_unknown", female_part.c_str(),
                    "group \"F\" is listed in \"Nowhere\", which is no group",
                    R"("groups": [{"name": "F", "sex": "female", "listed_in": "Nowhere"}], )"},
        broken_case{
            "listed_in_one_sex", female_part.c_str(),
            "group \"F\" is listed in \"M\", which is not shared by both bodies",
            R"("groups": [{"name": "M", "system": "S", "sex": "male"}, {"name": "F", "sex": "female", "listed_in": "M"}], )"},
        broken_case{"set_named_as_part", one_part.c_str(), "part \"A\" has the name of a set", "",
                    a_set_named_as_part.c_str()},
        broken_case{"teeth_without_colour", one_part.c_str(),
                    "a set of teeth or vertebrae needs one known palette colour", "",
                    teeth_without_colour.c_str()},
        broken_case{"unknown_explorer", one_part.c_str(),
                    "/sets/0/explorer: expected \"region\", \"teeth\" or \"vertebrae\"", "",
                    unknown_explorer.c_str()}),
    [](const auto& info) { return std::string(info.param.name); });

// Two systems: S with a shared group G and a female group F, and T whose
// group carries the system's own name.
const char* const two_systems =
    R"({"system": "S", "group": "G", "material": "bone", "parts": [
  {"name": "A", "description": "x.", "sdf": [{"kind": "sphere", "center": [0, 0, 0], "radius": 0.01}]},
  {"name": "B", "group": "F", "sex": "female", "description": "x.",
   "sdf": [{"kind": "sphere", "center": [0, 0, 0], "radius": 0.01}]},
  {"name": "C", "system": "T", "group": "T", "description": "x.",
   "sdf": [{"kind": "sphere", "center": [0, 0, 0], "radius": 0.01}]},
  {"name": "D", "system": "T", "group": "U", "position": [0, 1, 0], "description": "x.",
   "sdf": [{"kind": "sphere", "center": [0, 0, 0], "radius": 0.01}]}]})";

// A group goes into its system's group only when both have the same sex: G is shared and sits in
// S, while F and Empty are female and stay at the top with an empty parent.
TEST(body_plan, groups_sit_in_their_systems_group_within_one_sex) {
  test::temp_folder dir;
  std::vector<std::string> errors;
  body_plan plan = load_with(dir, two_systems, errors,
                             R"("groups": [{"name": "Empty", "system": "S", "sex": "female"}], )");
  ASSERT_TRUE(errors.empty()) << errors[0];
  struct expected {
    const char* name;
    const char* parent;
    sex s;
  };
  // No part names a group S, yet one is expected for the system. T shares its system's name, so it
  // is that group itself and has no parent, and U goes into it. Empty exists through its
  // declaration alone.
  for (auto e : {expected{"S", "", sex::both}, expected{"G", "S", sex::both},
                 expected{"F", "", sex::female}, expected{"Empty", "", sex::female},
                 expected{"T", "", sex::both}, expected{"U", "T", sex::both}}) {
    const group_plan* g = plan.find_group(e.name);
    ASSERT_NE(g, nullptr) << e.name;
    EXPECT_EQ(g->parent, e.parent) << e.name;
    EXPECT_EQ(g->sex, e.s) << e.name;
  }
  // A parent comes before the groups inside it.
  for (size_t i = 0; i < plan.groups.size(); ++i)
    for (size_t k = i + 1; k < plan.groups.size(); ++k)
      EXPECT_NE(plan.groups[i].parent, plan.groups[k].name) << plan.groups[i].name;
  // A gives no position and D gives one; `placed` records that difference, which the position
  // alone could not show for a part put at the origin on purpose.
  EXPECT_FALSE(plan.parts[0].placed);
  EXPECT_TRUE(plan.parts[3].placed);
}

// The set file brings its own material, and its part copies the shape of a part from a system
// file, so materials and names must be found across files.
TEST(body_plan, set_parts_belong_to_their_set_and_may_copy_a_shape) {
  test::temp_folder dir;
  std::vector<std::string> errors;
  body_plan plan = load_with(dir, femur_series, errors, "",
                             R"({"materials": {"enamel": {"color": [1, 1, 0.9]}},
    "sets": [{"name": "Bones", "explorer": "vertebrae", "system": "Skeletal System", "material": "enamel",
              "position": [0, 1, 0],
              "parts": [{"name": "Copy", "like": "A2", "position": [0, 0.1, 0], "scale": [0.5, 0.5, 0.5],
                         "description": "A copy."}]}]})");
  ASSERT_TRUE(errors.empty()) << errors[0];
  ASSERT_EQ(plan.sets.size(), 1u);
  EXPECT_EQ(plan.sets[0].explorer, explorer::vertebrae);
  // Parts of sets come after those of the systems, so the only set part is the last one.
  const part_plan& copy = plan.parts.back();
  EXPECT_EQ(copy.set, "Bones");
  EXPECT_EQ(copy.group, "Bones");
  EXPECT_EQ(copy.material, "enamel");
  // A2's sphere at twice the size, halved again.
  ASSERT_EQ(copy.solid.primitives.size(), 1u);
  // 0.01 in the file, times 2 for A2's scale, times 0.5 for the copy's own, gives 0.01 again.
  EXPECT_FLOAT_EQ(copy.solid.primitives[0].radius, 0.01f);
  // The set itself stands at y = 1, and that is not added in: a set part's position stays relative
  // to its set.
  EXPECT_FLOAT_EQ(copy.position.y, 0.1f);
  // Set parts are no group of the body.
  EXPECT_EQ(plan.find_group("Bones"), nullptr);
}

// Writes the top plan by hand, as `load_with` would create the system file. The message is
// compared whole and must be the only one, so a missing file brings no further errors with it.
TEST(body_plan, missing_system_file_is_named) {
  test::temp_folder dir;
  test::write_text(dir / "body.json", R"({"materials": {}, "systems": ["gone.json"]})");
  std::vector<std::string> errors;
  load_body_plan(dir / "body.json", errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "gone.json: cannot be opened");
}

}  // namespace
}  // namespace bq::body

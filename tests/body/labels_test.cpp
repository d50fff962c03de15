// The screen labels the generator writes beside the body scene: two sets, one
// with black and one with white lettering, naming the same major parts; each
// label anchored by a reference path the body scene holds, its dot on the
// part's centre and its text outward on the side the plan gives.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "tests/services/temp_folder.h"
#include "tools/body/body_labels_writer.h"
#include "tools/body/body_model.h"
#include "tools/body/body_plan.h"

namespace bq::body {
namespace {

using json = nlohmann::json;

// Both kinds of input come from outside the test: the label and scene files are the build's own
// output, so the generator must have run, while labels.json is the hand-written plan.
const std::filesystem::path generated = std::filesystem::path(BQ_BINARY_DIR) / "generated/body";
const std::filesystem::path plan_dir = std::filesystem::path(BQ_SOURCE_DIR) / "content/body";

// A missing or malformed file makes the parser throw, which gtest reports as a failure of the
// running test.
json read_json(const std::filesystem::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

// Takes the first component of the type and returns a reference into `entry`, which must outlive
// it. When there is none the failure is recorded and a null comes back; reading a key from that
// const null throws, so the test stops there.
const json& fields_of(const json& entry, const std::string& type) {
  for (auto& c : entry["components"])
    if (c["type"] == type) return c["fields"];
  // Static, because the caller receives a reference that has to stay valid after the return.
  static const json none;
  ADD_FAILURE() << entry["name"] << " has no " << type;
  return none;
}

vec3 vec(const json& v) { return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; }

// Where each object of the body scene sits in the body, by reference path.
void place_all(const json& entries, const std::string& above, vec3 at,
               std::map<std::string, vec3>& out) {
  // Positions are summed down the tree and nothing else is read, so the result holds only while no
  // object above is turned or scaled. With a parent "Body" at (0, 1, 0) and a child "Liver" at
  // (0.1, 0, 0), "Body/Liver" lands at (0.1, 1, 0).
  for (auto& e : entries) {
    std::string path =
        above.empty() ? e["name"].get<std::string>() : above + "/" + e["name"].get<std::string>();
    vec3 p = at + (e.contains("position") ? vec(e["position"]) : vec3{});
    out[path] = p;
    if (e.contains("children")) place_all(e["children"], path, p, out);
  }
}

// A label as both sets should agree on it, leaving out the colours.
json without_colours(json label) {
  // Works on a copy, so the loaded labels keep their colours for the other checks. Targets,
  // offsets, texts and names stay in and are compared.
  for (auto& c : label["components"])
    if (c["fields"].contains("color")) c["fields"].erase("color");
  return label;
}

// Sets the generated labels against the plan they were made from and against the scene and part
// catalogue of the same build, reading all of them again for each test.
class GeneratedLabels : public testing::Test {
 protected:
  void SetUp() override {
    labels = read_json(generated / "body_labels.json");
    plan = read_json(plan_dir / "labels.json");
    // The empty path makes the top objects' names the first path segments, without a leading
    // slash, which is the form of the labels' targets.
    place_all(read_json(generated / "body_scene.json")["objects"], "", {}, places);
    json catalogue = read_json(generated / "body_parts.json");
    for (auto& p : catalogue["parts"]) parts[p["name"].get<std::string>()] = p;
  }
  json labels, plan;
  std::map<std::string, vec3> places;
  std::map<std::string, json> parts;
};

// Compares the sets entry by entry, so the labels must come in the same order in both. The sizes
// are asserted first because the loop indexes both arrays with one counter.
TEST_F(GeneratedLabels, TwoHiddenSetsNameTheSameParts) {
  auto& sets = labels["objects"];
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0]["name"], "Labels Black");
  EXPECT_EQ(sets[1]["name"], "Labels White");
  for (auto& set : sets) {
    EXPECT_EQ(set["active"], false);
    EXPECT_EQ(fields_of(set, "canvas_group")["blocks_raycasts"], false);
  }
  auto& black = sets[0]["children"];
  auto& white = sets[1]["children"];
  ASSERT_EQ(black.size(), plan["labels"].size());
  ASSERT_EQ(white.size(), black.size());
  for (size_t i = 0; i < black.size(); ++i)
    EXPECT_EQ(without_colours(black[i]), without_colours(white[i])) << black[i]["name"];
}

TEST_F(GeneratedLabels, LetteringAndLeadersAreBlackInOneSetAndWhiteInTheOther) {
  // The integers here match 0.0 and 1.0 in the file too, since the JSON library compares numbers
  // by value.
  const std::pair<size_t, json> expected[] = {{0, json{0, 0, 0, 1}}, {1, json{1, 1, 1, 1}}};
  for (auto& [index, colour] : expected)
    for (auto& label : labels["objects"][index]["children"]) {
      SCOPED_TRACE(label["name"].dump());
      EXPECT_EQ(fields_of(label, "text_label")["color"], colour);
      EXPECT_EQ(fields_of(label, "leader_line")["color"], colour);
      EXPECT_EQ(fields_of(label, "text_label")["raycast_target"], false);
    }
}

TEST_F(GeneratedLabels, EachLabelPointsAtThePartsCentreAndItsTextStandsOutward) {
  // Read straight from the plan file, so these four keys must be written there, even though the
  // loader also accepts a labels file without them.
  const float scale = plan["scale"], column = plan["column"], gap = plan["gap"],
              spacing = plan["spacing"];
  // Only the black set is measured; the test of the two sets shows that the white one differs in
  // colour alone.
  auto& made = labels["objects"][0]["children"];
  std::map<bool, std::vector<float>> text_heights;  // by side
  for (size_t i = 0; i < made.size(); ++i) {
    const json& want = plan["labels"][i];
    const json& label = made[i];
    SCOPED_TRACE(want["part"].dump());
    // A label without a text of its own shows the part's name.
    EXPECT_EQ(fields_of(label, "text_label")["text"], want.value("text", want["part"]));
    const json& anchor = fields_of(label, "world_anchor");
    std::string target = anchor["target"];
    // Must stop here when the path is unknown: the lookup in `places` below would otherwise insert
    // a zero position and measure from there.
    ASSERT_TRUE(places.count(target)) << "no object at " << target;
    EXPECT_EQ(target.substr(target.rfind('/') + 1), want["part"]);

    const json& part = parts.at(want["part"].get<std::string>());
    vec3 lo = vec(part["bounds"]["min"]), hi = vec(part["bounds"]["max"]);
    vec3 dot = places[target] + vec(anchor["offset"]);
    EXPECT_EQ(fields_of(label, "leader_line")["offset"], anchor["offset"]);
    vec3 centre = (lo + hi) * 0.5f;
    EXPECT_NEAR(dot.x, centre.x, 1e-4f);
    EXPECT_NEAR(dot.y, centre.y, 1e-4f);
    EXPECT_NEAR(dot.z, centre.z, 1e-4f);

    // "right" means towards larger x, which is the body's own left. Multiplying by `side` turns
    // both cases into a distance outward, so one pair of comparisons serves for both.
    bool right = want["side"] == "right";
    float side = right ? 1.0f : -1.0f;
    // Where the text stands at the whole-body view, in the body.
    const json& shift = anchor["screen_offset"];
    vec3 text = dot + vec3{shift[0].get<float>(), shift[1].get<float>(), 0} * (1 / scale);
    // How far the part reaches on the label's side: a part from -0.22 to -0.18 labelled on the
    // left gives 0.22. The text must clear both the column and this reach plus the gap.
    float outer = right ? hi.x : -lo.x;
    EXPECT_GE(side * text.x, column - 1e-4f);
    EXPECT_GE(side * text.x, outer + gap - 1e-4f);
    EXPECT_LE(text.y, centre.y + 1e-4f);  // texts only move down to make room
    // Kept apart by side because texts on opposite sides may share a height.
    text_heights[right].push_back(text.y);
  }
  for (auto& [right, heights] : text_heights) {
    // Once sorted, checking neighbours is enough to prove the spacing between any two texts of the
    // side. A side with a single label has nothing to compare.
    std::sort(heights.begin(), heights.end());
    for (size_t k = 1; k < heights.size(); ++k)
      EXPECT_GE(heights[k] - heights[k - 1], spacing - 1e-4f) << (right ? "right" : "left");
  }
}

// A tiny body of three balls, with a labels file given as text.
class LabelWriter : public testing::Test {
 protected:
  // Writes the plan's three files and loads them, leaving any problems in `errors` for the test to
  // look at. Calling it again overwrites the same files.
  body_plan load(const std::string& labels_file) {
    test::write_text(dir / "body.json", R"({"materials": {"bone": {"color": [0.9, 0.85, 0.75]}},
      "systems": ["bones.json"], "labels": "labels.json"})");
    test::write_text(dir / "bones.json", R"({"system": "Skeletal System", "group": "Balls",
      "material": "bone", "parts": [
        {"name": "Small", "position": [0.02, 1.0, 0], "description": "A small ball.",
         "sdf": [{"kind": "sphere", "center": [0, 0, 0], "radius": 0.01}]},
        {"name": "Large", "position": [0.03, 1.01, 0], "description": "A large ball.",
         "sdf": [{"kind": "sphere", "center": [0, 0, 0], "radius": 0.02}]},
        {"name": "Far", "position": [-0.2, 0.5, 0.1], "description": "A far ball.",
         "sdf": [{"kind": "sphere", "center": [0, 0, 0], "radius": 0.02}]}]})");
    test::write_text(dir / "labels.json", labels_file);
    return load_body_plan(dir / "body.json", errors);
  }
  test::temp_folder dir;
  std::vector<std::string> errors;
};

// Large gets the text "Big" to tell an explicit text from the part's name, which the other two
// fall back on.
const char* const three_labels = R"({"sets": [{"name": "Dark", "color": [0, 0, 0]}],
  "scale": 1000, "gap": 0.01, "column": 0.1, "spacing": 0.05, "labels": [
    {"part": "Small", "side": "right"}, {"part": "Large", "text": "Big", "side": "right"},
    {"part": "Far", "side": "left"}]})";

TEST_F(LabelWriter, TextsGoOutwardAndMakeRoomDownwards) {
  body_plan plan = load(three_labels);
  ASSERT_TRUE(errors.empty()) << errors[0];
  body_model model = build_body_model(plan, 1);
  std::string error;
  ASSERT_TRUE(write_body_labels(model, dir.path(), "body", error)) << error;
  json out = read_json(dir / "body_labels.json");
  ASSERT_EQ(out["objects"].size(), 1u);
  auto& made = out["objects"][0]["children"];
  ASSERT_EQ(made.size(), 3u);

  struct expected_label {
    const char* text;
    const char* target;
    vec3 origin;
    vec3 text_at;  // in the body
    // A text on the right is aligned by its left edge and one on the left by its right edge, so
    // both run away from the body.
    const char* alignment;
  };
  // Small and Large reach 0.03 and 0.05 to the right, both short of the column;
  // Large is higher, so Small's text moves down to keep the spacing below it.
  // Far reaches 0.22 to the left: its text goes 0.01 beyond.
  const expected_label cases[] = {
      {"Small",
       "Body/Skeletal System/Balls/Small",
       {0.02f, 1.0f, 0},
       {0.1f, 0.96f, 0},
       "middle_left"},
      {"Big",
       "Body/Skeletal System/Balls/Large",
       {0.03f, 1.01f, 0},
       {0.1f, 1.01f, 0},
       "middle_left"},
      {"Far",
       "Body/Skeletal System/Balls/Far",
       {-0.2f, 0.5f, 0.1f},
       {-0.23f, 0.5f, 0.1f},
       "middle_right"},
  };
  for (size_t i = 0; i < 3; ++i) {
    const expected_label& c = cases[i];
    SCOPED_TRACE(c.text);
    EXPECT_EQ(fields_of(made[i], "text_label")["text"], c.text);
    EXPECT_EQ(fields_of(made[i], "text_label")["alignment"], c.alignment);
    const json& anchor = fields_of(made[i], "world_anchor");
    EXPECT_EQ(anchor["target"], c.target);
    // The dot on the ball's centre, the text a thousand canvas units per metre
    // away; the balls' surfaces come out within a grid cell of the true spheres.
    vec3 dot = vec(anchor["offset"]);
    // Each sphere is centred on its part's origin, so the offset to the centre should vanish up to
    // the error of the meshed surface.
    EXPECT_NEAR(std::sqrt(dot.x * dot.x + dot.y * dot.y + dot.z * dot.z), 0.0f, 0.004f);
    EXPECT_EQ(fields_of(made[i], "leader_line")["offset"], anchor["offset"]);
    vec3 centre = c.origin + dot;
    // In canvas units, with Small as the example: (0.1 - 0.02) * 1000 = 80 across and (0.96 - 1.0)
    // * 1000 = -40 down.
    const json& shift = anchor["screen_offset"];
    EXPECT_NEAR(centre.x + shift[0].get<float>() / 1000, c.text_at.x, 0.004f);
    EXPECT_NEAR(centre.y + shift[1].get<float>() / 1000, c.text_at.y, 0.004f);
  }
}

TEST_F(LabelWriter, ALabelForAPartTheBodyLacksFailsTheRun) {
  body_plan plan = load(R"({"sets": [{"name": "Dark", "color": [0, 0, 0]}],
    "labels": [{"part": "Spleen", "side": "left"}]})");
  // Loading accepts the unknown name; it is the writer, given the built model, that has to refuse
  // it.
  ASSERT_TRUE(errors.empty()) << errors[0];
  body_model model = build_body_model(plan, 1);
  std::string error;
  EXPECT_FALSE(write_body_labels(model, dir.path(), "body", error));
  EXPECT_NE(error.find("\"Spleen\""), std::string::npos) << error;
}

TEST_F(LabelWriter, ProblemsInTheLabelsFileAreReportedWithWhereTheyAre) {
  struct problem_case {
    const char* file;
    const char* expected;
  };
  // Each message is the file, the JSON pointer to the faulty value and the reason. Empty arrays of
  // sets or labels are no problem in themselves, whereas leaving out "sets" is.
  const problem_case cases[] = {
      {R"({"sets": [], "labels": [{"part": "Small", "side": "up"}]})",
       "labels.json: /labels/0/side: expected \"left\" or \"right\""},
      {R"({"sets": [], "labels": [{"side": "left"}]})",
       "labels.json: /labels/0/part: expected a non-empty string"},
      {R"({"sets": [{"name": "Dark", "color": [2, 0, 0]}], "labels": []})",
       "labels.json: /sets/0/color: colour channels lie in [0, 1]"},
      {R"({"labels": []})", "labels.json: /sets: expected an array"},
      {R"({"sets": [], "labels": [], "spacing": 0})",
       "labels.json: /spacing: must be greater than zero"},
      {R"({"sets": [], "labels": [], "scale": -5})",
       "labels.json: /scale: must be greater than zero"},
      {R"({"sets": [], "labels": [], "colour": 1})", "labels.json: /colour: unknown key"},
  };
  for (const problem_case& c : cases) {
    SCOPED_TRACE(c.file);
    // The list belongs to the fixture and lives through the whole loop, so it is emptied to judge
    // each file by its own errors.
    errors.clear();
    load(c.file);
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    EXPECT_EQ(errors[0], c.expected);
  }
}

}  // namespace
}  // namespace bq::body

// The skeleton motion tool's checks of its plan against the body catalogue, its
// curves, and that the same inputs give the file the build wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tools/skeleton_motion/motion_plan.h"
#include "tools/skeleton_motion/skeleton_rig.h"
#include "tools/skeleton_motion/skeleton_scene.h"

namespace bq::motion {
namespace {

using nlohmann::json;

// The build writes the body catalogue, the model and the finished scene here, so it must have run
// before these tests.
const std::filesystem::path generated = std::filesystem::path(BQ_BINARY_DIR) / "generated/body";
const std::filesystem::path plan_file =
    std::filesystem::path(BQ_SOURCE_DIR) / "content/motion/skeleton_motion.json";

// A missing or malformed file makes parse throw, so no caller goes on with a half-read value.
json read_json(const std::filesystem::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

// Read once, on first use, and shared from then on. The check inside is an EXPECT because an
// ASSERT cannot be used in a function that returns a value.
const body_catalogue& the_catalogue() {
  static const body_catalogue c = [] {
    std::vector<std::string> problems;
    body_catalogue out = read_catalogue(read_json(generated / "body_parts.json"), problems);
    EXPECT_TRUE(problems.empty());
    return out;
  }();
  return c;
}

std::string joined(const std::vector<std::string>& problems) {
  std::string s;
  for (auto& p : problems) s += "  " + p + "\n";
  return s;
}

// The whole chain the build runs, from a plan's JSON to the scene text.
std::string scene_from(const json& plan_json, std::vector<std::string>& problems) {
  motion_plan plan = read_motion_plan(plan_json, problems);
  rig r = build_rig(plan, the_catalogue(), problems);
  // The plan and the rig both add to problems before this check, so one run can report faults from
  // either. The list must be empty on entry, as a leftover message would also end the chain here
  // with no text.
  if (!problems.empty()) return {};
  auto vertices = ground_vertices(r, the_catalogue(), generated / the_catalogue().model, problems);
  return skeleton_scene_text(plan, the_catalogue(), r, vertices, problems);
}

// Gives a reference into the plan, so that a case can edit it in place. Names are matched as the
// file writes them: "{Side} knee" is found, "Left knee" is not. Throwing on an unknown name keeps
// a case from running with nothing changed.
json& joint_named(json& plan, const std::string& name) {
  for (json& j : plan["joints"])
    if (j["name"] == name) return j;
  throw std::runtime_error("no joint " + name);
}

TEST(SkeletonMotionPlan, GivesTheFileTheBuildWroteEveryTime) {
  std::vector<std::string> problems;
  const json plan = read_json(plan_file);
  std::string first = scene_from(plan, problems);
  ASSERT_TRUE(problems.empty()) << joined(problems);
  // A second run in the same process shows that nothing left over from the first alters the
  // result; the file written by the build shows the same across processes.
  std::string second = scene_from(plan, problems);
  EXPECT_EQ(first, second);
  // Opened in binary so that the comparison is byte for byte.
  std::ifstream in(generated / "animated_skeleton.json", std::ios::binary);
  std::stringstream written;
  written << in.rdbuf();
  EXPECT_EQ(first, written.str());
}

struct plan_case {
  const char* what;
  // A plain function pointer will do, since the lambdas below capture nothing.
  void (*change)(json& plan);
  std::string problem;  // a fragment of one of the problems
};

TEST(SkeletonMotionPlan, ReportsWhatDoesNotFitTheBody) {
  // Each case breaks one thing in the real plan. An entry with {Side} stands for a pair of joints,
  // so an edit to "{Side} wrist" is reported for the Left bones; the same fault on the other side
  // may add further messages, which is why a fragment is looked for.
  const plan_case cases[] = {
      {"a bone no joint carries",
       [](json& p) { joint_named(p, "{Side} wrist")["groups"] = json::array(); },
       "bone Left carpal bones hangs from no joint"},
      {"a bone two joints carry",
       [](json& p) { joint_named(p, "{Side} knee")["bones"].push_back("{Side} femur"); },
       "joint Left knee: Left femur already hangs from Left hip"},
      {"a group two joints carry",
       [](json& p) { joint_named(p, "Neck")["groups"].push_back("Thoracic Cage"); },
       "joint Neck: group Thoracic Cage already hangs from Trunk"},
      {"a bone the body does not have",
       [](json& p) { joint_named(p, "Neck")["bones"].push_back("Tail"); },
       "joint Neck: no bone Tail in the skeleton"},
      {"a parent listed after its child",
       [](json& p) { joint_named(p, "{Side} hip")["parent"] = "{Side} ankle"; },
       "joint Left hip: parent {Side} ankle is not a joint listed before it"},
      {"a joint placed on a missing bone",
       [](json& p) { joint_named(p, "Trunk")["at"]["bones"] = {"L9"}; },
       "joint Trunk: no part L9 to place it on"},
      {"a gait moving a joint that is not there",
       [](json& p) {
         // Keys are pairs of phase and value, so this is a flexion of 10 at phase 0. The curve is
         // well formed and only the joint's name is wrong.
         p["gaits"][0]["joints"]["{Side} tail"] = {{"flexion", {{0, 10}}}};
       },
       "gait walk: no joint {Side} tail"},
      {"a root named like a part of the body", [](json& p) { p["root"] = "Skull"; },
       "object name Skull is not unique in the model scene"},
      {"keys out of phase order",
       [](json& p) {
         // The phase falls from 0.5 to 0.2, while both stay within the allowed range.
         p["gaits"][1]["lift"] = {{0.5, 0}, {0.2, 0.03}};
       },
       "gaits/1/lift: phases must rise from 0 and stay below 1"},
      {"a gait without a cycle", [](json& p) { p["gaits"][0].erase("cycle"); },
       "gaits/0/cycle: a cycle of seconds, above 0, is required"},
  };
  for (const plan_case& c : cases) {
    SCOPED_TRACE(c.what);
    // Read afresh for each case, so that changes do not pile up.
    json plan = read_json(plan_file);
    c.change(plan);
    std::vector<std::string> problems;
    // Any problem must hold back the whole scene text, so that no partial scene comes out.
    EXPECT_TRUE(scene_from(plan, problems).empty());
    EXPECT_NE(joined(problems).find(c.problem), std::string::npos) << joined(problems);
  }
}

TEST(SkeletonMotionCurves, PassThroughTheKeysWithoutOvershootAndWrapAround) {
  // Phases are fractions of a cycle. The lowest and highest keys, 4 and 60, are the bounds that
  // the loop below holds every sample to, with a small margin for rounding.
  const curve knee = {{0, 5}, {0.15f, 18}, {0.4f, 4}, {0.73f, 60}};
  for (const auto& [phase, value] : knee) EXPECT_FLOAT_EQ(sample_curve(knee, phase), value);
  // From the last key the curve runs on into the first one of the next cycle.
  EXPECT_NEAR(sample_curve(knee, 0.9999f), 5, 0.05f);
  // One whole cycle plus 0.15, so the value is that of the key at 0.15.
  EXPECT_FLOAT_EQ(sample_curve(knee, 1.15f), 18);
  for (float phase = 0; phase < 1; phase += 0.01f) {
    float v = sample_curve(knee, phase);
    EXPECT_GE(v, 4 - 1e-4f) << phase;
    EXPECT_LE(v, 60 + 1e-4f) << phase;
  }
  // Flat stretches stay flat.
  const curve lift = {{0, 0}, {0.38f, 0}, {0.44f, 0.035f}, {0.5f, 0}};
  // The first three phases lie between the zero keys at 0 and 0.38. The last two lie after 0.5,
  // where the curve runs on to the next cycle's first key, also zero. The peak of 0.035 must not
  // leak into either stretch.
  for (float phase : {0.1f, 0.3f, 0.37f, 0.6f, 0.95f})
    EXPECT_FLOAT_EQ(sample_curve(lift, phase), 0);
  // A single key holds for the whole cycle, and a curve with no keys gives 0.
  EXPECT_FLOAT_EQ(sample_curve({{0.3f, 7}}, 0.9f), 7);
  EXPECT_FLOAT_EQ(sample_curve({}, 0.5f), 0);
}

}  // namespace
}  // namespace bq::motion

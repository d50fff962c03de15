/*
 * Turns motion plan JSON into plan structures, checking shapes and ranges on the way. A mistake
 * seldom ends the reading: a shared reader appends a message with the path of the bad value, a
 * default takes its place, and reading goes on where it can, so one run can report several
 * mistakes. The returned plan may therefore be partial, and callers have to look at the problem
 * list before using it.
 */
#include "tools/skeleton_motion/motion_plan.h"

#include <fstream>

namespace bq::motion {
namespace {

using nlohmann::json;

// Holds the caller's list by reference, so the list must outlive the reader. Problems are only
// added, leaving earlier entries in place.
class plan_reader {
 public:
  explicit plan_reader(std::vector<std::string>& problems) : problems_(problems) {}

  void fail(const std::string& where, const std::string& what) {
    problems_.push_back(where + ": " + what);
  }

  // An absent optional key yields an empty string without a problem, but a key that is present
  // must hold a non-empty string even when optional.
  std::string text(const json& j, const char* key, const std::string& where, bool required) {
    auto it = j.find(key);
    if (it == j.end()) {
      if (required) fail(where, std::string("\"") + key + "\" is required");
      return {};
    }
    if (!it->is_string() || it->get<std::string>().empty()) {
      fail(where + "/" + key, "expected a non-empty string");
      return {};
    }
    return it->get<std::string>();
  }

  // Bad entries are reported one by one and left out while the good ones are kept, so ["a", 3,
  // "b"] gives a and b plus one problem.
  std::vector<std::string> texts(const json& j, const char* key, const std::string& where) {
    std::vector<std::string> out;
    auto it = j.find(key);
    if (it == j.end()) return out;
    if (!it->is_array()) {
      fail(where + "/" + key, "expected a list of names");
      return out;
    }
    for (const json& v : *it) {
      if (v.is_string() && !v.get<std::string>().empty())
        out.push_back(v.get<std::string>());
      else
        fail(where + "/" + key, "expected a list of names");
    }
    return out;
  }

  // A missing key takes the fallback silently, a wrong type takes it with a problem; a caller that
  // requires a value passes a fallback its own check rejects.
  float number(const json& j, const char* key, const std::string& where, float fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number()) {
      fail(where + "/" + key, "expected a number");
      return fallback;
    }
    return it->get<float>();
  }

  // One bad key discards the whole curve, whereas a missing curve is simply empty and no problem.
  curve keys(const json& j, const char* key, const std::string& where) {
    curve out;
    auto it = j.find(key);
    if (it == j.end()) return out;
    const std::string at = where + "/" + key;
    if (!it->is_array() || it->empty()) {
      fail(at, "expected a list of [phase, value] keys");
      return out;
    }
    for (const json& k : *it) {
      if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) {
        fail(at, "expected a list of [phase, value] keys");
        return {};
      }
      float phase = k[0].get<float>();
      // Strictly rising phases rule out duplicates: 0, 0.4, 0.4 fails at the third key, and a
      // phase of 1 is refused.
      if (phase < 0 || phase >= 1 || (!out.empty() && phase <= out.back().first)) {
        fail(at, "phases must rise from 0 and stay below 1");
        return {};
      }
      out.emplace_back(phase, k[1].get<float>());
    }
    return out;
  }

 private:
  std::vector<std::string>& problems_;
};

joint_plan read_joint(const json& j, const std::string& where, plan_reader& r) {
  joint_plan out;
  if (!j.is_object()) {
    r.fail(where, "expected a joint object");
    return out;
  }
  out.name = r.text(j, "name", where, true);
  out.parent = r.text(j, "parent", where, false);
  out.flexion = r.number(j, "flexion", where, 1);
  // Both values are exact in a float, so direct comparison is reliable.
  if (out.flexion != 1 && out.flexion != -1) r.fail(where + "/flexion", "expected 1 or -1");
  out.bones = r.texts(j, "bones", where);
  out.groups = r.texts(j, "groups", where);
  auto at = j.find("at");
  if (at == j.end() || !at->is_object()) {
    r.fail(where, "\"at\" is required: {\"bones\": [...], \"box\": [x, y, z]}");
    return out;
  }
  out.at.bones = r.texts(*at, "bones", where + "/at");
  if (out.at.bones.empty()) r.fail(where + "/at", "needs the bones whose box holds the joint");
  // Without a box the fractions keep the default that joint_plan gives them.
  auto box = at->find("box");
  if (box != at->end()) {
    if (box->is_array() && box->size() == 3 && (*box)[0].is_number() && (*box)[1].is_number() &&
        (*box)[2].is_number())
      out.at.box = {(*box)[0].get<float>(), (*box)[1].get<float>(), (*box)[2].get<float>()};
    else
      r.fail(where + "/at/box", "expected [x, y, z] fractions of the box");
  }
  return out;
}

gait_plan read_gait(const json& j, const std::string& where, plan_reader& r) {
  gait_plan out;
  if (!j.is_object()) {
    r.fail(where, "expected a gait object");
    return out;
  }
  out.name = r.text(j, "name", where, true);
  if (auto when = j.find("when"); when != j.end()) {
    if (when->is_boolean())
      out.when = when->get<bool>();
    else
      r.fail(where + "/when", "expected true or false");
  }
  out.cycle = r.number(j, "cycle", where, 0);
  // A missing cycle falls back to 0 and is caught here; the negated test refuses NaN as well.
  if (!(out.cycle > 0)) r.fail(where + "/cycle", "a cycle of seconds, above 0, is required");
  // Fractions are cut off before the check, so 4.9 counts as 4 and 3.9 is refused.
  out.samples = int(r.number(j, "samples", where, 24));
  if (out.samples < 4) r.fail(where + "/samples", "at least 4 keys per cycle");
  out.lift = r.keys(j, "lift", where);
  auto joints = j.find("joints");
  if (joints == j.end() || !joints->is_object()) {
    r.fail(where, "\"joints\" is required: joint name -> its curves");
    return out;
  }
  for (auto& [name, curves] : joints->items()) {
    const std::string at = where + "/joints/" + name;
    if (!curves.is_object()) {
      r.fail(at, "expected {\"flexion\", \"twist\", \"tilt\"} curves");
      continue;
    }
    // Unknown names are reported so that a misspelt curve is not silently ignored; the joint is
    // still added with the curves that were read.
    for (auto& [key, value] : curves.items())
      if (key != "flexion" && key != "twist" && key != "tilt") r.fail(at, "unknown curve " + key);
    out.joints.push_back({name, r.keys(curves, "flexion", at), r.keys(curves, "twist", at),
                          r.keys(curves, "tilt", at)});
  }
  return out;
}

}  // namespace

motion_plan read_motion_plan(const json& j, std::vector<std::string>& problems) {
  plan_reader r(problems);
  motion_plan out;
  if (!j.is_object()) {
    r.fail("plan", "expected a JSON object");
    return out;
  }
  out.root = r.text(j, "root", "plan", true);
  out.suffix = r.text(j, "suffix", "plan", true);
  out.flag = r.text(j, "flag", "plan", true);
  out.ground = r.texts(j, "ground", "plan");
  if (out.ground.empty())
    r.fail("plan", "\"ground\" must name the joints whose bones meet the floor");
  // The pointer refers into j, so the list is not copied; null means the problem is already
  // reported and the loop is skipped.
  auto list = [&](const char* key) -> const json* {
    auto it = j.find(key);
    if (it != j.end() && it->is_array() && !it->empty()) return &*it;
    r.fail("plan", std::string("\"") + key + "\" must be a non-empty list");
    return nullptr;
  };
  if (const json* joints = list("joints"))
    for (std::size_t i = 0; i < joints->size(); ++i)
      out.joints.push_back(read_joint((*joints)[i], "joints/" + std::to_string(i), r));
  if (const json* gaits = list("gaits"))
    for (std::size_t i = 0; i < gaits->size(); ++i)
      out.gaits.push_back(read_gait((*gaits)[i], "gaits/" + std::to_string(i), r));
  return out;
}

motion_plan load_motion_plan(const std::filesystem::path& file,
                             std::vector<std::string>& problems) {
  std::ifstream in(file);
  if (!in) {
    problems.push_back(file.string() + ": cannot be read");
    return {};
  }
  // With exceptions off, a syntax error comes back as a discarded value, which is tested next.
  json j = json::parse(in, nullptr, false);
  if (j.is_discarded()) {
    problems.push_back(file.string() + ": is not valid JSON");
    return {};
  }
  return read_motion_plan(j, problems);
}

}  // namespace bq::motion

/*
 * Builds the scene text by nesting bones and joints into objects and sampling the gaits into
 * animator clips. The mesh vertices of the ground joints' bones must be read first, because the
 * floor and the height of each key are measured from them. For each sample the curves give joint
 * angles, the posed rig gives the lowest point, and its distance from the standing pose's lowest
 * point moves the first joint. Problems are gathered to the end, and text is returned only if this
 * run added none.
 */
#include "tools/skeleton_motion/skeleton_scene.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/content/gltf_file.h"
#include "platform/content/resolve_context.h"
#include "platform/scene/scene.h"

namespace bq::motion {
namespace {

using json = nlohmann::ordered_json;

// Rounded so the text stays short and the same on every run: 0.01 mm and 0.001 degree.
double metres(float v) { return std::round(double(v) * 1e5) / 1e5 + 0.0; }
double degrees(float v) { return std::round(double(v) * 1e3) / 1e3 + 0.0; }
json position_json(vec3 v) { return {metres(v.x), metres(v.y), metres(v.z)}; }
json angles_json(vec3 v) { return {degrees(v.x), degrees(v.y), degrees(v.z)}; }

float wrap(float phase) { return phase - std::floor(phase); }

// The slope a key leaves with: level at turning points, else the slope through
// its neighbours kept within three times each side's secant so the cubic stays monotone.
float key_slope(float t_prev, float v_prev, float t, float v, float t_next, float v_next) {
  // The three phases must rise strictly, or these divide by zero.
  float left = (v - v_prev) / (t - t_prev), right = (v_next - v) / (t_next - t);
  if (left * right <= 0) return 0;
  float slope = (v_next - v_prev) / (t_next - t_prev);
  // For keys (0, 0), (0.1, 1) and (0.6, 1.25) the secants are 10 and 0.5. The slope through the
  // neighbours is about 2.08, and the limit of 1.5 replaces it.
  float limit = 3 * std::min(std::abs(left), std::abs(right));
  return std::clamp(slope, -limit, limit);
}

// Compares with the name as planned, so one marked entry drives both sides. A null result means
// the gait leaves the joint at rest.
const joint_motion* motion_of(const gait_plan& gait, const rig_joint& j) {
  for (const joint_motion& m : gait.joints)
    if (m.joint == j.planned) return &m;
  return nullptr;
}

}  // namespace

float sample_curve(const curve& c, float phase) {
  const std::size_t n = c.size();
  if (n == 0) return 0;
  if (n == 1) return c[0].second;
  phase = wrap(phase);
  // Key k of the endless repetition of the cycle: its phase and value.
  auto key = [&](long k) {
    // Division rounded down, also for negative k. With four keys, k = -1 gives cycle -1 and key 3,
    // one full phase earlier; k = 5 gives cycle 1 and key 1.
    long cycles = k >= 0 ? k / long(n) : -((-k + long(n) - 1) / long(n));
    const auto& [t, v] = c[std::size_t(k - cycles * long(n))];
    return std::pair{t + float(cycles), v};
  };
  // Finds the last key at or before the phase, or -1 when the phase lies before the first key.
  // With keys at 0.2 and 0.7 and phase 0.1, the segment then runs from -0.3 to 0.2 and s is 0.8.
  long i = long(n) - 1;
  while (i >= 0 && c[std::size_t(i)].first > phase) --i;
  auto [t0, v0] = key(i);
  auto [t1, v1] = key(i + 1);
  auto [tp, vp] = key(i - 1);
  auto [tn, vn] = key(i + 2);
  float m0 = key_slope(tp, vp, t0, v0, t1, v1), m1 = key_slope(t0, v0, t1, v1, tn, vn);
  // The slopes are per unit of phase while s runs from 0 to 1 over the segment, so the sum below
  // multiplies them by h. At s = 0 only v0 has weight and at s = 1 only v1, so the curve passes
  // through its keys.
  float h = t1 - t0, s = (phase - t0) / h;
  float s2 = s * s, s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * v0 + (s3 - 2 * s2 + s) * h * m0 + (-2 * s3 + 3 * s2) * v1 +
         (s3 - s2) * h * m1;
}

// Joints the gait does not mention keep zero angles, and the offset stays zero; the caller works
// out the height from the finished pose.
rig_pose gait_pose(const rig& r, const gait_plan& gait, float phase) {
  rig_pose pose;
  pose.angles.resize(r.joints.size());
  for (std::size_t i = 0; i < r.joints.size(); ++i) {
    const rig_joint& j = r.joints[i];
    const joint_motion* m = motion_of(gait, j);
    if (!m) continue;
    // At phase 0.1 a right joint reads its curves at 0.6.
    float at = j.side < 0 ? wrap(phase - 0.5f) : phase;
    // Mirroring left to right reverses turns about y and z but not about x, so flexion keeps its
    // sign.
    float mirror = j.side < 0 ? -1.0f : 1.0f;
    pose.angles[i] = {j.flexion * sample_curve(m->flexion, at), mirror * sample_curve(m->twist, at),
                      mirror * sample_curve(m->tilt, at)};
  }
  return pose;
}

// Returns 1e30 when there is nothing to measure. For a rig without ground joints the floor and
// each pose then cancel out, and only the gait's lift remains.
float lowest_ground_point(const rig& r, const body_catalogue& catalogue,
                          const std::vector<std::vector<vec3>>& vertices, const rig_pose& pose) {
  const std::vector<placed_joint> placed = place_joints(r, pose);
  float lowest = 1e30f;
  for (std::size_t g : r.ground) {
    const rig_joint& j = r.joints[g];
    for (std::size_t b : j.bones) {
      const catalogue_part& part = catalogue.parts[b];
      for (vec3 v : vertices[b]) {
        // The vertex goes from part to body coordinates at rest, and is then carried by its
        // joint's movement as a rigid offset from the joint's centre.
        vec3 at_rest = part.position + part.rotation * v;
        vec3 now = placed[g].position + placed[g].rotation * (at_rest - j.centre);
        lowest = std::min(lowest, now.y);
      }
    }
  }
  return lowest;
}

std::vector<std::vector<vec3>> ground_vertices(const rig& r, const body_catalogue& catalogue,
                                               const std::filesystem::path& gltf,
                                               std::vector<std::string>& problems) {
  // Sized for the whole catalogue before anything can fail, so indexing by part holds even when
  // the file does not open.
  std::vector<std::vector<vec3>> out(catalogue.parts.size());
  std::string error;
  auto file = gltf_file::open(gltf, gltf.filename().string(), error);
  if (!file) {
    problems.push_back(gltf.string() + ": " + error);
    return out;
  }
  scene scratch;
  resolve_context ctx(scratch, gltf.parent_path());
  for (std::size_t g : r.ground)
    for (std::size_t b : r.joints[g].bones) {
      int node = file->find_node(catalogue.parts[b].node);
      auto m = node >= 0 ? file->node_mesh(node, ctx) : nullptr;
      if (m)
        out[b] = m->positions;
      else
        problems.push_back(gltf.string() + ": no mesh for " + catalogue.parts[b].node);
    }
  return out;
}

std::string skeleton_scene_text(const motion_plan& plan, const body_catalogue& catalogue,
                                const rig& r, const std::vector<std::vector<vec3>>& vertices,
                                std::vector<std::string>& problems,
                                std::vector<gait_summary>* summaries) {
  // Problems the caller already had must not blank the text, so only those added from here on
  // count.
  const std::size_t known = problems.size();
  if (r.joints.empty()) {
    problems.push_back("the rig has no joints");
    return {};
  }
  // Every name must be new to the model scene the skeleton joins.
  std::set<std::string> taken(catalogue.roots.begin(), catalogue.roots.end());
  taken.insert(catalogue.groups.begin(), catalogue.groups.end());
  for (const catalogue_part& p : catalogue.parts) taken.insert(p.name);
  std::set<std::string> used;
  // Returns the name even when it clashes, so building goes on and later clashes are reported in
  // the same run. Materials, joints and bones share this one set of names.
  auto claim = [&](const std::string& name) {
    if (taken.count(name) || !used.insert(name).second)
      problems.push_back("object name " + name + " is not unique in the model scene");
    return name;
  };

  // Without this check a misspelt joint would simply stay still, since motion_of finds nothing for
  // it.
  for (const gait_plan& gait : plan.gaits)
    for (const joint_motion& m : gait.joints)
      if (std::none_of(r.joints.begin(), r.joints.end(),
                       [&](const rig_joint& j) { return j.planned == m.joint; }))
        problems.push_back("gait " + gait.name + ": no joint " + m.joint);

  json materials = json::object();
  // The first part to use a material sets its colour, and later parts with the same material share
  // it. The test before claim keeps that sharing from being reported as a clash.
  auto material_of = [&](const catalogue_part& p) {
    std::string name = p.material + plan.suffix;
    if (!materials.contains(name))
      materials[claim(name)] = {{"shader", "lit"},
                                {"color", {p.color[0], p.color[1], p.color[2], p.color[3]}}};
    return name;
  };

  const json root_name = claim(plan.root);
  std::vector<json> entries(r.joints.size());
  for (std::size_t i = 0; i < r.joints.size(); ++i) {
    const rig_joint& j = r.joints[i];
    // Positions are written relative to the parent pivot: a centre at height 0.5 under one at 0.9
    // is written as -0.4. Plain subtraction is enough because pivots have no rotation at rest.
    vec3 local = j.parent < 0 ? j.centre : j.centre - r.joints[std::size_t(j.parent)].centre;
    json e = {{"name", claim(j.name + plan.suffix)}, {"position", position_json(local)}};
    json children = json::array();
    for (std::size_t b : j.bones) {
      const catalogue_part& p = catalogue.parts[b];
      json bone = {{"name", claim(p.name + plan.suffix)},
                   {"position", position_json(p.position - j.centre)}};
      if (!(p.rotation == quat::identity()))
        bone["rotation"] = {{"quat", {p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w}}};
      bone["mesh"] = {{"gltf", catalogue.model}, {"node", p.node}};
      bone["material"] = material_of(p);
      children.push_back(std::move(bone));
    }
    e["children"] = std::move(children);
    entries[i] = std::move(e);
  }
  // A joint's entry holds its bones, then the joints below it in the rig's order.
  std::function<json(std::size_t)> tree = [&](std::size_t i) {
    json e = entries[i];
    // The search can start after i because children always follow their parent in the rig.
    for (std::size_t k = i + 1; k < r.joints.size(); ++k)
      if (r.joints[k].parent == int(i)) e["children"].push_back(tree(k));
    return e;
  };
  json top = json::array();
  for (std::size_t i = 0; i < r.joints.size(); ++i)
    if (r.joints[i].parent < 0) top.push_back(tree(i));

  // A gait without joints leaves all angles at zero, so this measures the standing skeleton.
  const float floor = lowest_ground_point(r, catalogue, vertices, gait_pose(r, {}, 0));
  json clips = json::array();
  for (const gait_plan& gait : plan.gaits) {
    std::vector<json> keys(r.joints.size(), json::array());
    float low = 1e30f, high = -1e30f;
    // Writes samples + 1 keys, and samples must be above zero because phase and time divide by it.
    for (int s = 0; s <= gait.samples; ++s) {
      // The last key repeats the first, closing the loop at the cycle's end.
      float phase = float(s % gait.samples) / float(gait.samples);
      rig_pose pose = gait_pose(r, gait, phase);
      // With the floor at 0.02 and this pose's lowest point at 0.05, the skeleton is moved by
      // -0.03 before the lift is added. A negative lift counts as zero, so it cannot press the
      // feet below the floor.
      float rise = floor - lowest_ground_point(r, catalogue, vertices, pose) +
                   std::max(0.0f, sample_curve(gait.lift, phase));
      low = std::min(low, rise);
      high = std::max(high, rise);
      // Time uses s itself, not the wrapped sample: the last key has phase 0 but lies at the full
      // cycle length.
      double time = std::round(double(gait.cycle) * s / gait.samples * 1e5) / 1e5;
      for (std::size_t i = 0; i < r.joints.size(); ++i) {
        json key = {{"time", time}};
        // The key replaces the object's position instead of adding to it, so the rest centre is
        // included.
        if (i == 0) key["position"] = position_json(r.joints[0].centre + vec3{0, rise, 0});
        key["rotation"] = angles_json(pose.angles[i]);
        keys[i].push_back(std::move(key));
      }
    }
    for (std::size_t i = 0; i < r.joints.size(); ++i) {
      // The first joint gets a clip even when the gait does not turn it, because its keys carry
      // the height.
      if (i != 0 && !motion_of(gait, r.joints[i])) continue;
      clips.push_back({{"flag", plan.flag},
                       {"when", gait.when},
                       {"target", r.joints[i].name + plan.suffix},
                       {"interpolation", "linear"},
                       {"loop", true},
                       {"keys", std::move(keys[i])}});
    }
    if (summaries) summaries->push_back({gait.name, gait.cycle, high - low});
  }

  json root = {{"name", root_name},
               {"active", false},
               {"components", {{{"type", "animator"}, {"fields", {{"clips", std::move(clips)}}}}}},
               {"children", std::move(top)}};
  json doc = {{"name", "animated_skeleton"},
              {"materials", std::move(materials)},
              {"objects", {std::move(root)}}};
  // Tested only here so that one run reports as many problems as it can; summaries have been
  // filled by then either way.
  if (problems.size() > known) return {};
  return doc.dump(1) + "\n";
}

}  // namespace bq::motion

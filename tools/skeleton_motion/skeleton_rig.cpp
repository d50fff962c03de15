/*
 * Turns catalogue JSON and a motion plan into a tree of joints with bones attached, and works out
 * where those joints stand in a pose. The rig refers to parts by their index in the catalogue, so
 * it must be used with the same catalogue, in the same order, that it was built from. Joints are
 * stored with parents first, and placing them relies on that to finish in one forward pass. A
 * faulty part or joint adds a text to problems and the work goes on, so look at problems before
 * using the result.
 */
#include "tools/skeleton_motion/skeleton_rig.h"

#include <algorithm>
#include <map>

namespace bq::motion {
namespace {

using nlohmann::json;

// The search starts over after each replacement and ends because neither "Left" nor "Right"
// contains the mark. Any side not above 0 gives "Right", which is why lookups test for side 0
// before calling this.
std::string with_side(std::string text, int side) {
  for (auto at = text.find(side_mark); at != std::string::npos; at = text.find(side_mark))
    text.replace(at, std::string(side_mark).size(), side > 0 ? "Left" : "Right");
  return text;
}

// On failure out may already hold the leading numbers, so a caller must drop it when this returns
// false.
bool read_vec3(const json& j, vec3& out) {
  if (!j.is_array() || j.size() != 3) return false;
  for (int i = 0; i < 3; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

}  // namespace

body_catalogue read_catalogue(const json& j, std::vector<std::string>& problems) {
  body_catalogue out;
  // The key is checked before it is read, since operator[] on a const json object must not be
  // given an absent key.
  if (!j.is_object() || !j.contains("parts") || !j["parts"].is_array()) {
    problems.push_back("catalogue: expected an object with \"parts\"");
    return out;
  }
  out.model = j.value("model", "");
  if (auto roots = j.find("roots"); roots != j.end() && roots->is_object())
    for (auto& [key, name] : roots->items())
      if (name.is_string()) out.roots.push_back(name.get<std::string>());
  if (auto groups = j.find("groups"); groups != j.end() && groups->is_array())
    for (const json& g : *groups)
      if (g.is_object() && g.contains("name")) out.groups.push_back(g["name"].get<std::string>());
  for (std::size_t i = 0; i < j["parts"].size(); ++i) {
    const json& p = j["parts"][i];
    // Filled locally and stored only when whole. Indices into out.parts can therefore differ from
    // those in the JSON, which the problem text uses: if parts/1 is broken, parts/2 becomes
    // out.parts[1].
    catalogue_part part;
    bool ok = p.is_object();
    // at() and get() throw on an absent key or a wrong type, and the catch turns that into one
    // rejected part instead of ending the read. Only "set" may be left out; it is then empty,
    // which build_rig takes as a part of the body itself.
    try {
      part.name = p.at("name").get<std::string>();
      part.node = p.at("node").get<std::string>();
      part.system = p.at("system").get<std::string>();
      part.group = p.at("group").get<std::string>();
      part.set = p.value("set", "");
      part.material = p.at("material").get<std::string>();
      const json& c = p.at("colors").at("normal");
      // Components that are not given stay at 1, so three numbers make an opaque colour; those
      // past the fourth are ignored.
      for (std::size_t k = 0; k < 4 && k < c.size(); ++k) part.color[k] = c[k].get<float>();
      const json& r = p.at("rotation");
      part.rotation = {r.at(0).get<float>(), r.at(1).get<float>(), r.at(2).get<float>(),
                       r.at(3).get<float>()};
      ok = ok && read_vec3(p.at("position"), part.position) &&
           read_vec3(p.at("bounds").at("min"), part.lo) &&
           read_vec3(p.at("bounds").at("max"), part.hi);
    } catch (const json::exception&) {
      ok = false;
    }
    if (!ok) {
      problems.push_back("catalogue: parts/" + std::to_string(i) + " is not a whole part");
      continue;
    }
    out.parts.push_back(std::move(part));
  }
  return out;
}

rig build_rig(const motion_plan& plan, const body_catalogue& catalogue,
              std::vector<std::string>& problems) {
  rig out;
  std::map<std::string, size_t, std::less<>> part_index;
  // emplace keeps the first entry, so when two parts share a name a joint can reach only the first
  // by that name.
  for (size_t i = 0; i < catalogue.parts.size(); ++i)
    part_index.emplace(catalogue.parts[i].name, i);
  std::map<std::string, int, std::less<>> joint_index;

  // Which joint each part hangs from, and whether a joint named it or its group.
  std::vector<int> by_name(catalogue.parts.size(), -1), by_group(catalogue.parts.size(), -1);
  std::map<std::string, int, std::less<>> group_joint;

  for (const joint_plan& jp : plan.joints) {
    bool sided = jp.name.find(side_mark) != std::string::npos;
    // The left joint is built before the right one, each with its own index. A marked child later
    // finds the parent of its own side, since both names are known by then.
    for (int side : sided ? std::vector<int>{1, -1} : std::vector<int>{0}) {
      rig_joint joint;
      joint.name = sided ? with_side(jp.name, side) : jp.name;
      joint.planned = jp.name;
      joint.side = side;
      joint.flexion = jp.flexion;
      const std::string where = "joint " + joint.name;
      if (joint_index.count(joint.name)) {
        problems.push_back(where + ": named twice");
        continue;
      }
      if (!jp.parent.empty()) {
        // Only joints already built are found, which gives a parent a smaller index than its
        // children. A parent name without the mark passes through with_side unchanged, so a left
        // and a right joint can share one midline parent. If none is found, the joint stays at the
        // top with parent -1.
        auto parent = joint_index.find(side ? with_side(jp.parent, side) : jp.parent);
        if (parent == joint_index.end())
          problems.push_back(where + ": parent " + jp.parent + " is not a joint listed before it");
        else
          joint.parent = parent->second;
      }
      // The box starts inside out so that the first part found sets both corners.
      vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
      for (const std::string& b : jp.at.bones) {
        auto it = part_index.find(side ? with_side(b, side) : b);
        if (it == part_index.end()) {
          problems.push_back(where + ": no part " + with_side(b, side) + " to place it on");
          continue;
        }
        lo = min(lo, catalogue.parts[it->second].lo);
        hi = max(hi, catalogue.parts[it->second].hi);
      }
      vec3 f = jp.at.box;
      // With a fraction of 0.2, a left box from 0.1 to 0.3 gives x = 0.14. The right box from -0.3
      // to -0.1 uses 0.8 and gives -0.14, the mirror image.
      if (side < 0) f.x = 1 - f.x;  // from the midline outward on the right too
      joint.centre = {lo.x + (hi.x - lo.x) * f.x, lo.y + (hi.y - lo.y) * f.y,
                      lo.z + (hi.z - lo.z) * f.z};
      // The index this joint gets when it is pushed at the end of the pass; nothing may be pushed
      // to out.joints in between.
      const int index = int(out.joints.size());
      for (const std::string& b : jp.bones) {
        const std::string name = side ? with_side(b, side) : b;
        auto it = part_index.find(name);
        if (it == part_index.end() || catalogue.parts[it->second].system != skeletal_system) {
          problems.push_back(where + ": no bone " + name + " in the skeleton");
          continue;
        }
        if (by_name[it->second] >= 0) {
          problems.push_back(where + ": " + name + " already hangs from " +
                             out.joints[size_t(by_name[it->second])].name);
          continue;
        }
        by_name[it->second] = index;
      }
      for (const std::string& g : jp.groups) {
        const std::string name = side ? with_side(g, side) : g;
        if (auto [given, fresh] = group_joint.emplace(name, index); !fresh) {
          problems.push_back(where + ": group " + name + " already hangs from " +
                             out.joints[size_t(given->second)].name);
          continue;
        }
        bool found = false;
        for (size_t i = 0; i < catalogue.parts.size(); ++i) {
          const catalogue_part& p = catalogue.parts[i];
          // found is set only by a part that can really hang here, so a group holding only parts
          // of other systems or of sets is reported too.
          if (p.group != name || p.system != skeletal_system || !p.set.empty()) continue;
          found = true;
          by_group[i] = index;
        }
        if (!found) problems.push_back(where + ": no skeletal group " + name);
      }
      joint_index.emplace(joint.name, index);
      out.joints.push_back(std::move(joint));
    }
  }

  for (size_t i = 0; i < catalogue.parts.size(); ++i) {
    const catalogue_part& p = catalogue.parts[i];
    if (p.system != skeletal_system || !p.set.empty()) continue;
    // A name wins over a group whichever joint the plan lists first. If joint 2 takes a group and
    // joint 5 names one bone of it, joint 5 gets that bone and joint 2 the rest.
    int joint = by_name[i] >= 0 ? by_name[i] : by_group[i];
    if (joint < 0)
      problems.push_back("bone " + p.name + " hangs from no joint");
    else
      out.joints[size_t(joint)].bones.push_back(i);
  }

  // A marked entry matches the planned name and so adds both sides, while a name with the side
  // written out adds just that joint.
  for (const std::string& g : plan.ground) {
    bool found = false;
    for (size_t i = 0; i < out.joints.size(); ++i)
      if (out.joints[i].planned == g || out.joints[i].name == g) {
        found = true;
        out.ground.push_back(i);
      }
    if (!found) problems.push_back("ground: no joint " + g);
  }
  // The joints below a ground joint meet the floor with it.
  for (size_t i = 0; i < out.joints.size(); ++i) {
    int p = out.joints[i].parent;
    if (p >= 0 && std::count(out.ground.begin(), out.ground.end(), size_t(p)) &&
        !std::count(out.ground.begin(), out.ground.end(), i))
      out.ground.push_back(i);
  }
  return out;
}

// Needs one entry in pose.angles per joint. Rotations are relative to rest, so with zero angles
// and no offset each joint lands on its centre. The offset moves joint 0 and what hangs below it,
// not other joints without a parent.
std::vector<placed_joint> place_joints(const rig& r, const rig_pose& pose) {
  std::vector<placed_joint> out(r.joints.size());
  for (size_t i = 0; i < r.joints.size(); ++i) {
    const rig_joint& j = r.joints[i];
    quat local = quat::euler(pose.angles[i]);
    if (j.parent < 0) {
      out[i] = {j.centre + (i == 0 ? pose.offset : vec3{}), local};
      continue;
    }
    const placed_joint& p = out[size_t(j.parent)];
    // The rest distance between the centres is turned by the parent's accumulated rotation. With a
    // parent at (0, 1, 0) turned half a circle about x, a child resting at (0, 0, 0) lands at (0,
    // 2, 0). Normalizing keeps rounding errors from growing down a long chain.
    out[i] = {p.position + p.rotation * (j.centre - r.joints[size_t(j.parent)].centre),
              (p.rotation * local).normalized()};
  }
  return out;
}

}  // namespace bq::motion

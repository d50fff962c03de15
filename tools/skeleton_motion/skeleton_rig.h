// The animated skeleton's rig: the plan's joints placed on the body catalogue's
// bones. A "{Side}" joint becomes a left and a right joint (x of its anchor box
// counted from the midline outward), and every part of the skeletal system in
// the body (not those of the sets shown apart) hangs from exactly one joint:
// the one naming it, else the one naming its group. Poses are evaluated here
// too, so the writer can rest the feet on the floor.
#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/quat.h"
#include "platform/core/vec.h"
#include "tools/skeleton_motion/motion_plan.h"

namespace bq::motion {

inline constexpr const char* skeletal_system = "Skeletal System";

// A part of the body catalogue (body_parts.json), in body coordinates.
struct catalogue_part {
  std::string name, node, system, group, set, material;
  std::array<float, 4> color{1, 1, 1, 1};
  vec3 position;
  quat rotation;
  vec3 lo, hi;  // the part's box in the body
};

struct body_catalogue {
  std::string model;  // the glTF file beside the catalogue
  std::vector<std::string> roots, groups;
  std::vector<catalogue_part> parts;
};

body_catalogue read_catalogue(const nlohmann::json& j, std::vector<std::string>& problems);

struct rig_joint {
  std::string name;     // as the plan writes it, "{Side}" replaced
  std::string planned;  // as the plan writes it
  int side = 0;         // +1 left, -1 right, 0 on the midline
  int parent = -1;      // index into rig::joints; -1 under the root
  float flexion = 1;
  vec3 centre;                // in the body, at rest
  std::vector<size_t> bones;  // indices into body_catalogue::parts
};

struct rig {
  std::vector<rig_joint> joints;  // parents first
  std::vector<size_t> ground;     // joints whose bones meet the floor, with those below them
};

rig build_rig(const motion_plan& plan, const body_catalogue& catalogue,
              std::vector<std::string>& problems);

// Local Euler angles (x pitch, y yaw, z roll) of every joint and the lift of
// the whole skeleton, in the rig's order.
struct rig_pose {
  std::vector<vec3> angles;
  vec3 offset;  // added to the first joint's rest position
};

struct placed_joint {
  vec3 position;
  quat rotation;
};
// Where each joint is in the body in a pose.
std::vector<placed_joint> place_joints(const rig& r, const rig_pose& pose);

}  // namespace bq::motion

// The motion plan of the animated skeleton as read from its readable JSON
// (content/motion/skeleton_motion.json): the joints, where each sits and which
// bones hang below it, and per gait the joint angles through one cycle. Joint
// names with "{Side}" stand for a left and a right joint; see skeleton_rig.h.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/vec.h"

namespace bq::motion {

inline constexpr const char* side_mark = "{Side}";

// A joint centre: a point of the box around some bones, as fractions of its size.
struct anchor_plan {
  std::vector<std::string> bones;
  vec3 box{0.5f, 0.5f, 0.5f};
};

struct joint_plan {
  std::string name;
  std::string parent;  // empty: the skeleton's root
  anchor_plan at;
  // +1 when positive flexion swings the part below forward, -1 when backward.
  float flexion = 1;
  std::vector<std::string> bones;   // part names
  std::vector<std::string> groups;  // catalogue groups whose parts no other joint names
};

// Keys (phase in [0, 1), value) of one quantity through a cycle, in phase order.
using curve = std::vector<std::pair<float, float>>;

struct joint_motion {
  std::string joint;  // a joint's name as the plan writes it, "{Side}" included
  curve flexion, twist, tilt;
};

struct gait_plan {
  std::string name;
  bool when = true;  // the flag's value the gait plays on
  float cycle = 1;   // seconds
  int samples = 24;  // keys written per cycle
  curve lift;        // metres the lowest foot is above the floor
  std::vector<joint_motion> joints;
};

struct motion_plan {
  std::string root;
  std::string suffix;  // added to every object's name
  std::string flag;
  std::vector<std::string> ground;  // joints whose bones meet the floor
  std::vector<joint_plan> joints;   // parents before their children
  std::vector<gait_plan> gaits;
};

// Reads a plan, adding "where: what" to problems for everything wrong with it.
motion_plan read_motion_plan(const nlohmann::json& j, std::vector<std::string>& problems);
motion_plan load_motion_plan(const std::filesystem::path& file, std::vector<std::string>& problems);

}  // namespace bq::motion

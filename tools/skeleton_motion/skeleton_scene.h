// Writes the animated skeleton as a scene file (docs/content-format.md) meant
// to be included in the model scene: one inactive root carrying an animator,
// the joints as pivots below it, each bone a mesh object under its joint, and
// per gait one clip per moving joint, all on the plan's flag with the gait's
// "when". The curves are sampled evenly through each cycle. The skeleton walks
// in place: only the first joint (the pelvis) moves up and down, by as much as
// keeps the lowest foot on the floor where the standing skeleton's feet rest,
// plus the gait's lift. The same inputs always give the same text.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/vec.h"
#include "tools/skeleton_motion/motion_plan.h"
#include "tools/skeleton_motion/skeleton_rig.h"

namespace bq::motion {

// A periodic curve's value at a phase: a cubic through the keys that is level at
// every key that is a peak, a trough or flat beside a neighbour, so it never
// overshoots them; constant with one key and zero with none.
float sample_curve(const curve& c, float phase);

// The local angles of every joint at a phase of a gait, before the feet are put
// on the floor; the right side runs half a cycle behind, its twist and tilt mirrored.
rig_pose gait_pose(const rig& r, const gait_plan& gait, float phase);

// The lowest point of the ground joints' bones in a pose. vertices holds, per
// catalogue part, the mesh's vertices in the part's own coordinates (empty for
// parts that are not needed).
float lowest_ground_point(const rig& r, const body_catalogue& catalogue,
                          const std::vector<std::vector<vec3>>& vertices, const rig_pose& pose);

// The vertices lowest_ground_point needs: those of the ground joints' bones,
// read from the body's glTF file.
std::vector<std::vector<vec3>> ground_vertices(const rig& r, const body_catalogue& catalogue,
                                               const std::filesystem::path& gltf,
                                               std::vector<std::string>& problems);

// What the writer reports of a gait: its cycle and the pelvis' vertical travel.
struct gait_summary {
  std::string name;
  float cycle = 0, bob = 0;
};

// The scene text; empty, with problems added, when the plan does not fit the body.
std::string skeleton_scene_text(const motion_plan& plan, const body_catalogue& catalogue,
                                const rig& r, const std::vector<std::vector<vec3>>& vertices,
                                std::vector<std::string>& problems,
                                std::vector<gait_summary>* summaries = nullptr);

}  // namespace bq::motion

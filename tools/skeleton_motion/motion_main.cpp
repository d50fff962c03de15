// bq_skeleton_motion: writes the walking and running skeleton of the animation mode.
//   bq_skeleton_motion <body_parts.json> <motion plan.json> <output.json>
// reads the body catalogue (and the foot meshes from the glTF beside it) and
// the motion plan, and writes the scene include; prints each gait's cycle and bob.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tools/skeleton_motion/skeleton_scene.h"

namespace {

int fail(const std::vector<std::string>& problems) {
  for (const auto& p : problems) std::fprintf(stderr, "skeleton motion: %s\n", p.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace bq::motion;
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <body_parts.json> <motion plan.json> <output.json>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path catalogue_file = argv[1], out_file = argv[3];
  std::vector<std::string> problems;
  std::ifstream in(catalogue_file);
  if (!in) return fail({catalogue_file.string() + ": cannot be read"});
  nlohmann::json catalogue_json = nlohmann::json::parse(in, nullptr, false);
  if (catalogue_json.is_discarded()) return fail({catalogue_file.string() + ": is not valid JSON"});
  body_catalogue catalogue = read_catalogue(catalogue_json, problems);
  motion_plan plan = load_motion_plan(argv[2], problems);
  if (!problems.empty()) return fail(problems);
  rig r = build_rig(plan, catalogue, problems);
  if (!problems.empty()) return fail(problems);

  // The ground bones' meshes, to stand the feet on the floor.
  auto vertices =
      ground_vertices(r, catalogue, catalogue_file.parent_path() / catalogue.model, problems);
  if (!problems.empty()) return fail(problems);

  std::vector<gait_summary> summaries;
  std::string text = skeleton_scene_text(plan, catalogue, r, vertices, problems, &summaries);
  if (!problems.empty()) return fail(problems);
  std::ofstream out(out_file, std::ios::binary);
  out << text;
  if (!out) return fail({out_file.string() + ": cannot be written"});
  for (const gait_summary& s : summaries)
    std::printf("%s: %.2f s cycle, pelvis travels %.1f cm up and down\n", s.name.c_str(), s.cycle,
                s.bob * 100);
  return 0;
}

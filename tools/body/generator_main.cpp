// bq_body_generator: builds the body model from its plan.
//   bq_body_generator <plan.json> <output folder> [threads]
// writes body.gltf, body.bin, body_parts.json, body_scene.json and body_labels.json into the
// folder and prints the part and triangle totals of each body view.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tools/body/body_labels_writer.h"
#include "tools/body/body_model.h"
#include "tools/body/body_scene_writer.h"
#include "tools/body/gltf_model_writer.h"
#include "tools/body/part_catalogue.h"

int main(int argc, char** argv) {
  using namespace bq::body;
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: %s <plan.json> <output folder> [threads]\n", argv[0]);
    return 2;
  }
  unsigned threads = argc == 4 ? unsigned(std::atoi(argv[3])) : std::thread::hardware_concurrency();
  std::vector<std::string> errors;
  body_plan plan = load_body_plan(argv[1], errors);
  for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
  if (!errors.empty()) return 1;

  body_model model = build_body_model(plan, threads);
  std::filesystem::path out = argv[2];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  std::string error;
  if (!write_body_scene(model, out, "body", error) ||
      !write_body_labels(model, out, "body", error) ||
      !write_gltf_model(model, out, "body", error) ||
      !write_part_catalogue(model, out, "body", error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  for (sex s : {sex::male, sex::female})
    std::printf("%s view: %zu parts, %zu triangles\n", sex_name(s), model.view_parts(s),
                model.view_triangles(s));
  return 0;
}

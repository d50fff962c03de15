/*
 * Turns a scene name into a file path and loads that file into an engine; set_scene comes last, so
 * a load that fails leaves the engine's current scene in place.
 */
#include "app/scene_files.h"

#include "platform/content/scene_loader.h"

namespace bq {

namespace fs = std::filesystem;

fs::path scene_path(const options& o, const std::string& name) {
  fs::path p(name);
  // "model" becomes scenes/model.json under the content folder, while "a/b" and "b.json" stay as
  // given.
  if (p.extension() == ".json" || name.find('/') != std::string::npos) return p;
  return fs::path(o.content_dir) / "scenes" / (name + ".json");
}

std::vector<fs::path> scene_search_dirs() { return {BQ_GENERATED_DIR}; }

bool load_scene_into(engine& e, const fs::path& file, const class_registry& classes,
                     std::ostream& err) {
  if (!fs::is_regular_file(file)) {
    err << file.string() << ": no such scene file\n";
    return false;
  }
  auto result = load_scene_file(file, classes, load_options{{}, scene_search_dirs()});
  for (auto& problem : result.errors) err << problem.to_string() << "\n";
  if (!result.ok() || !result.scene) return false;
  e.set_scene(std::move(result.scene));
  return true;
}

}  // namespace bq

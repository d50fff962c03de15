// bellquist: the anatomy viewer, and with --headless the scenario runner.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/component_catalogue.h"
#include "app/desktop_services.h"
#include "app/options.h"
#include "app/scenario_runner.h"
#include "app/scene_summary.h"
#include "platform/content/reflection.h"
#include "platform/content/scene_loader.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/input/scripted_input.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* default_scene = "demo";

fs::path scene_path(const bq::options& o, const std::string& name) {
  fs::path p(name);
  if (p.extension() == ".json" || name.find('/') != std::string::npos) return p;
  return fs::path(o.content_dir) / "scenes" / (name + ".json");
}

// Loads a scene into the engine; reports every content problem and returns false on any.
bool load_into(bq::engine& e, const fs::path& file, const bq::class_registry& classes) {
  if (!fs::is_regular_file(file)) {
    std::cerr << file.string() << ": no such scene file\n";
    return false;
  }
  auto result = bq::load_scene_file(file, classes);
  for (auto& err : result.errors) std::cerr << err.to_string() << "\n";
  if (!result.ok() || !result.scene) return false;
  e.set_scene(std::move(result.scene));
  return true;
}

int run_headless(const bq::options& o, const bq::class_registry& classes) {
  std::ifstream in(o.script);
  if (!in) {
    std::cerr << o.script << ": cannot read the script\n";
    return 2;
  }
  json script = json::parse(in, nullptr, false);
  if (script.is_discarded() || !script.is_object()) {
    std::cerr << o.script << ": not a JSON object (expected {\"scene\": ..., \"steps\": [...]})\n";
    return 2;
  }
  std::string scene = o.scene;
  if (scene.empty() && script.contains("scene")) {
    if (!script["scene"].is_string()) {
      std::cerr << o.script << ": \"scene\" must be a string\n";
      return 2;
    }
    // A scene named by the script is found beside the script when it is a file.
    scene = script["scene"].get<std::string>();
    fs::path beside = fs::path(o.script).parent_path() / scene;
    if (fs::path(scene).extension() == ".json" && fs::is_regular_file(beside))
      scene = beside.string();
  }
  if (scene.empty()) scene = default_scene;
  if (!script.contains("steps")) {
    std::cerr << o.script << ": needs \"steps\"\n";
    return 2;
  }

  bq::engine e;
  e.screen.width = o.width;
  e.screen.height = o.height;
  if (!load_into(e, scene_path(o, scene), classes)) return 2;
  std::unique_ptr<bq::async_scene_loader> scenes;
  bq::install_scene_loading(e, classes, o.content_dir, scenes);
  bq::scripted_input input(o.frame_time);
  e.set_input_source(&input);
  bq::scenario_runner runner(e, input, o.frame_time, classes, std::cout, std::cerr);
  int status = runner.run(script["steps"], o.script);
  e.quit();
  return status;
}

int run_viewer(const bq::options& o, const bq::class_registry& classes) {
  bq::engine e;
  e.screen.width = o.width;
  e.screen.height = o.height;
  fs::path file = scene_path(o, o.scene.empty() ? default_scene : o.scene);
  if (!load_into(e, file, classes)) return 2;
  bq::desktop_services services(e, classes, o.content_dir);
  bq::platform_log().echo_to(stdout);
  e.step(o.frame_time);
  std::cout << bq::describe_scene(e.scene(), file.string()) << "\n";
  std::cout << "(no window in this build: the scene ran one frame headless)\n";
  e.quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto o = bq::parse_options(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!o) {
    std::cerr << "bellquist: " << error << "\n";
    return 2;
  }
  if (o->help) {
    std::cout << bq::usage_text();
    return 0;
  }
  if (o->content_dir.empty()) o->content_dir = BQ_CONTENT_DIR;
  bq::class_registry classes;
  bq::register_all_components(classes);
  return o->headless ? run_headless(*o, classes) : run_viewer(*o, classes);
}

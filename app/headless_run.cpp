#include "app/headless_run.h"

#include <fstream>
#include <memory>

#include "app/desktop_services.h"
#include "app/scenario_runner.h"
#include "app/scene_files.h"
#include "platform/backends/gl/offscreen_renderer.h"

namespace bq {

namespace fs = std::filesystem;
using nlohmann::json;

// Screenshots and pixel checks need the offscreen renderer; other scripts skip its start-up.
bool takes_screenshots(const json& steps) {
  if (!steps.is_array()) return false;
  return std::any_of(steps.begin(), steps.end(), [](const json& s) {
    return s.is_object() && (s.contains("screenshot") || s.contains("expect_pixel"));
  });
}

int run_headless(const options& o, const class_registry& classes, std::ostream& out,
                 std::ostream& err) {
  std::ifstream in(o.script);
  if (!in) {
    err << o.script << ": cannot read the script\n";
    return 2;
  }
  json script = json::parse(in, nullptr, false);
  if (script.is_discarded() || !script.is_object()) {
    err << o.script << ": not a JSON object (expected {\"scene\": ..., \"steps\": [...]})\n";
    return 2;
  }
  std::string scene = o.scene;
  if (scene.empty() && script.contains("scene")) {
    if (!script["scene"].is_string()) {
      err << o.script << ": \"scene\" must be a string\n";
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
    err << o.script << ": needs \"steps\"\n";
    return 2;
  }

  // Making the renderer takes about 0.2 s and a software-drawn phone-sized frame
  // from 20 ms to a few hundred with the whole body, against well under a
  // millisecond a frame undrawn, so only scripts that take screenshots make one,
  // and only the frames they look at are drawn. Declared before the engine.
  std::unique_ptr<gles_renderer> renderer;
  if (takes_screenshots(script["steps"])) {
    std::string why;
    renderer = make_offscreen_renderer(why);
    if (!renderer) err << o.script << ": no GL renderer for screenshots: " << why << "\n";
  }
  // Speech is written as WAV files when asked, else synthesized and dropped.
  speech_output speech;
  engine e;
  install_speech(e, o.speech_wav, std::make_unique<discarding_audio_sink>(), speech);
  e.screen.width = o.width;
  e.screen.height = o.height;
  if (!load_scene_into(e, scene_path(o, scene), classes, err)) return 2;
  std::unique_ptr<async_scene_loader> scenes;
  install_scene_loading(e, classes, o.content_dir, scenes);
  scripted_input input(o.frame_time);
  e.set_input_source(&input);
  scenario_runner runner(e, input, o.frame_time, classes, out, err, renderer.get());
  int status = runner.run(script["steps"], o.script);
  // The script's waits pass in engine time, far faster than speech is made.
  speech.speech->finish();
  e.quit();
  return status;
}

}  // namespace bq

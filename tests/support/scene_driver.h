// A scene driven the way the viewer runs it: loaded from its scene file with
// every component class content can name, fed by scripted input and stepped at
// the fixed frame time, then read back by object path.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/kmain.h"
#include "navigation/SmoothOrbitCam.h"
#include "navigation/touchman.h"
#include "platform/content/reflection.h"
#include "platform/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "tests/support/fixture.h"

namespace bq::test {

inline const std::filesystem::path source_dir = BQ_SOURCE_DIR;
inline const std::filesystem::path generated_dir =
    std::filesystem::path(BQ_BINARY_DIR) / "generated";

// Every component class of the app, registered once for all the tests.
const class_registry& all_components();

class scene_driver {
 public:
  // Includes that are not beside the file are looked for in `search_dirs`.
  explicit scene_driver(const std::filesystem::path& file,
                        const std::vector<std::filesystem::path>& search_dirs = {});

  // Replaces the scene by the one in the file. A load problem fails the test;
  // what the load logged is dropped.
  void load(const std::filesystem::path& file,
            const std::vector<std::filesystem::path>& search_dirs = {});

  scene& s() { return e.scene(); }
  scene_object& get(const std::string& path);
  template <class T>
  T& get(const std::string& path) {
    auto* c = get(path).get_component<T>();
    if (!c) throw std::runtime_error("no component on " + path);
    return *c;
  }

  // The pieces every scene of the app has: the controller and the camera rig.
  kmain& game() { return get<kmain>("Game"); }
  SmoothOrbitCam& orbit() { return get<SmoothOrbitCam>("CameraSystem"); }
  touchman& router() { return get<touchman>("CameraSystem"); }
  camera& cam() { return get<camera>("CameraSystem/Main Camera"); }

  // Steps frames until the scripted input has nothing left to play.
  void play();
  // Lets the opening view change end (it takes 1.5 s); what it logged is dropped.
  void settle();
  // Taps there, then lets the double-tap window close so the next press counts.
  void tap_alone(vec2 at);
  // Taps the middle of a UI element.
  void tap_ui(const std::string& path);

  // Where the object's origin is on the screen.
  vec2 screen_of(const std::string& path) { return screen_of(get(path)); }
  vec2 screen_of(const scene_object& o);
  // The centre of a UI element on the screen.
  vec2 screen_of_ui(const std::string& path);
  bool flag(const std::string& path, const char* name);
  // The name of the material the object's renderer shows ("" for none).
  std::string material_of(const std::string& path);
  const std::string& text(const std::string& path);

  engine e;
  scripted_input in;
};

}  // namespace bq::test

// The shipped model scene as the behaviour tests drive it: the shipped UI, rig
// and controller with either a small stand-in body of three parts ("Stomach"
// and "Liver" in "Digestive System", "Heart") or the generated body, on a phone
// screen fed by scripted input.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/kmain.h"
#include "model/knowobjects.h"
#include "navigation/SmoothOrbitCam.h"
#include "navigation/SmoothOrbitViewchanger.h"
#include "navigation/touchman.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_system.h"
#include "tests/support/scene_driver.h"

namespace bq::test {

inline const std::filesystem::path model_file = source_dir / "content/scenes/model.json";
inline const std::filesystem::path stand_in_dir = source_dir / "tests/model/fixtures";
// The stand-in body first; what else the build generates (the animated
// skeleton, the pictures) the scene still finds there.
inline std::vector<std::filesystem::path> stand_in_dirs() { return {stand_in_dir, generated_dir}; }

// Whether the build wrote the generated body the tests with it need.
inline bool body_generated() {
  return std::filesystem::exists(generated_dir / "body/body_scene.json");
}
inline constexpr const char* no_generated_body = "the build did not generate the body scene";

struct model_scene : scene_driver {
  enum class body { stand_in, generated };

  explicit model_scene(body which = body::stand_in)
      : scene_driver(model_file,
                     which == body::stand_in ? stand_in_dirs() : std::vector{generated_dir}) {}

  knowobjects& part(const std::string& name) { return get<knowobjects>(name); }
  mesh_renderer& renderer(const std::string& name) { return get<mesh_renderer>(name); }

  void tap_part(const std::string& name) { tap_alone(screen_of(name)); }
  // An empty spot of the screen: between the parts and clear of the UI.
  static vec2 empty_spot() { return {540, 1350}; }
  void tap_empty() { tap_alone(empty_spot()); }
  void press_button(const std::string& path) { get<button>(path).click(); }
};

}  // namespace bq::test

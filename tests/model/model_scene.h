// The model scene as the behaviour tests drive it: the shipped UI, rig and
// controller with either a small stand-in body of three parts ("Stomach" and
// "Liver" in "Digestive System", "Heart") or the generated body, on a phone
// screen fed by scripted input.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/component_catalogue.h"
#include "model/kmain.h"
#include "model/knowobjects.h"
#include "navigation/SmoothOrbitCam.h"
#include "navigation/SmoothOrbitViewchanger.h"
#include "navigation/touchman.h"
#include "platform/anim/animator.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_system.h"
#include "tests/support/fixture.h"

namespace bq::test {

inline const std::filesystem::path model_file =
    std::filesystem::path(BQ_SOURCE_DIR) / "content/scenes/model.json";
inline const std::filesystem::path stand_in_dir =
    std::filesystem::path(BQ_SOURCE_DIR) / "tests/model/fixtures";
inline const std::filesystem::path generated_dir =
    std::filesystem::path(BQ_BINARY_DIR) / "generated";

inline const class_registry& model_classes() {
  static const class_registry registry = [] {
    class_registry r;
    register_all_components(r);
    return r;
  }();
  return registry;
}

struct model_scene {
  enum class body { stand_in, generated };

  explicit model_scene(body which = body::stand_in) {
    load_result loaded =
        load_scene_file(model_file, model_classes(),
                        {{}, {which == body::stand_in ? stand_in_dir : generated_dir}});
    for (auto& error : loaded.errors) ADD_FAILURE() << error.to_string();
    e.set_input_source(&in);
    e.set_scene(std::move(loaded.scene));
    take_log();
  }

  scene& s() { return e.scene(); }
  scene_object& get(const std::string& path) {
    auto* o = s().find_any(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  template <class T>
  T& get(const std::string& path) {
    auto* c = get(path).get_component<T>();
    if (!c) throw std::runtime_error("no component on " + path);
    return *c;
  }
  kmain& game() { return get<kmain>("Game"); }
  touchman& router() { return get<touchman>("CameraSystem"); }
  SmoothOrbitCam& orbit() { return get<SmoothOrbitCam>("CameraSystem"); }
  camera& cam() { return get<camera>("CameraSystem/Main Camera"); }
  knowobjects& part(const std::string& name) { return get<knowobjects>(name); }
  mesh_renderer& renderer(const std::string& name) { return get<mesh_renderer>(name); }
  const std::string& text(const std::string& path) { return get<text_label>(path).text; }
  bool flag(const std::string& path, const char* name) {
    return get<animator>(path).get_bool(name);
  }

  // Lets the opening view change finish (1.5 s) so presses on parts count.
  // Lets the opening view change end; what start-up logged is dropped.
  void settle() {
    run_seconds(e, 1.7);
    take_log();
  }
  // Steps frames until the scripted input has nothing left to play.
  void play() {
    while (!in.idle()) e.step(frame_time);
    e.step(frame_time);
  }
  vec2 screen_of(const std::string& name) {
    vec3 p = cam().world_to_screen_point(get(name).transform().position());
    return {p.x, p.y};
  }
  // Taps the part, then lets the double-tap window close so the next press counts.
  void tap_part(const std::string& name) {
    in.tap(screen_of(name));
    play();
    run_seconds(e, 0.5);
  }
  // The name of the material the part's renderer shows.
  std::string material_of(const std::string& part) {
    auto& m = renderer(part).shared_material();
    return m ? m->name : "";
  }
  // An empty spot of the screen: between the parts and clear of the UI.
  vec2 empty_spot() const { return {540, 1350}; }
  void tap_empty() {
    in.tap(empty_spot());
    play();
    run_seconds(e, 0.5);
  }
  // Centre of a UI element on screen.
  vec2 screen_of_ui(const std::string& path) {
    auto r = get<rect_transform>(path).world_rect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  void press_button(const std::string& path) { get<button>(path).click(); }

  engine e;
  scripted_input in;
};

}  // namespace bq::test

/*
 * Runs a scene in an engine on scripted input and reads the outcome back by object path. Loading
 * and settling empty the log, so a later take_log() returns just what the test's own steps wrote.
 * Taps are queued on the input first and take effect as play() steps frames.
 */
#include "tests/support/scene_driver.h"

#include <gtest/gtest.h>

#include "app/component_catalogue.h"
#include "platform/anim/animator.h"
#include "platform/content/scene_loader.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"

namespace bq::test {

const class_registry& all_components() {
  // Built on the first call and shared from then on, hence const.
  static const class_registry registry = [] {
    class_registry r;
    register_all_components(r);
    return r;
  }();
  return registry;
}

scene_driver::scene_driver(const std::filesystem::path& file,
                           const std::vector<std::filesystem::path>& search_dirs) {
  e.set_input_source(&in);
  load(file, search_dirs);
}

void scene_driver::load(const std::filesystem::path& file,
                        const std::vector<std::filesystem::path>& search_dirs) {
  load_result loaded = load_scene_file(file, all_components(), {{}, search_dirs});
  // Non-fatal, so every load error is listed before the test goes on.
  for (auto& error : loaded.errors) ADD_FAILURE() << error.to_string();
  e.set_scene(std::move(loaded.scene));
  take_log();
}

scene_object& scene_driver::get(const std::string& path) {
  auto* o = s().find_any(path);
  // The typed get() and the readers below come through here, so a mistyped path throws instead of
  // giving null.
  if (!o) throw std::runtime_error("no object " + path);
  return *o;
}

void scene_driver::play() {
  while (!in.idle()) e.step(frame_time);
  // Runs even when nothing was queued, so play() steps at least one frame.
  e.step(frame_time);
}

void scene_driver::settle() {
  // 0.2 s more than the view change takes.
  run_seconds(e, 1.7);
  take_log();
}

void scene_driver::tap_alone(vec2 at) {
  in.tap(at);
  play();
  run_seconds(e, 0.6);
}

void scene_driver::tap_ui(const std::string& path) {
  in.tap(screen_of_ui(path));
  play();
}

vec2 scene_driver::screen_of(const scene_object& o) {
  vec3 p = cam().world_to_screen_point(o.transform().position());
  return {p.x, p.y};
}

vec2 scene_driver::screen_of_ui(const std::string& path) {
  auto r = get<rect_transform>(path).world_rect();
  // For example, x 100 and width 40 give 120.
  return {r.x + r.width / 2, r.y + r.height / 2};
}

bool scene_driver::flag(const std::string& path, const char* name) {
  return get<animator>(path).get_bool(name);
}

std::string scene_driver::material_of(const std::string& path) {
  auto& m = get<mesh_renderer>(path).shared_material();
  return m ? m->name : "";
}

const std::string& scene_driver::text(const std::string& path) {
  return get<text_label>(path).text;
}

}  // namespace bq::test

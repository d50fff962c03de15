// The engine: owns the current scene, its clock, input, physics and renderer,
// and runs frames in a fixed order:
//   start hooks of what is new since the last frame; read input; UI events;
//   pointer-down hooks of the collider under a new press; start hooks of what
//   those added; updates; due routines; late updates; render; post-render;
//   GUI pass; end-of-frame routines; deferred destruction.
#pragma once

#include <memory>

#include "platform/core/clock.h"
#include "platform/input/input_source.h"
#include "platform/input/input_state.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_backend.h"
#include "platform/render/screen.h"
#include "platform/scene/scene.h"

namespace bq {

class camera;
class ui_event_system;

class engine {
 public:
  engine();
  ~engine();

  bq::scene& scene() { return *scene_; }
  // Replaces the running scene; the old one is destroyed.
  void set_scene(std::unique_ptr<bq::scene> s);

  frame_clock clock;
  input_state input;
  screen_info screen;

  void set_input_source(input_source* src) { input_source_ = src; }
  void set_renderer(render_backend* r) { renderer_ = r ? r : &null_renderer_; }
  render_backend& renderer() { return *renderer_; }
  void set_ui(ui_event_system* ui);
  ui_event_system* ui() const { return ui_; }
  physics_world& physics() { return *physics_; }

  // The camera of the object named "Main Camera", if any.
  camera* main_camera() const;

  // Runs one frame that lasted `seconds`.
  void step(double seconds);
  // Tells every component the application is ending.
  void quit();
  bool quit_requested() const { return quit_requested_; }
  void request_quit() { quit_requested_ = true; }

 private:
  void bind_context();
  void pointer_phase();
  void run_post_render();

  std::unique_ptr<bq::scene> scene_;
  std::unique_ptr<physics_world> physics_;
  input_source* input_source_ = nullptr;
  null_backend null_renderer_;
  render_backend* renderer_ = &null_renderer_;
  ui_event_system* ui_ = nullptr;
  ref<scene_object> pressed_;  // object a press went down on, for drag hooks
  ref<scene_object> hovered_;
  bool quit_requested_ = false;
};

}  // namespace bq

// The engine: owns the current scene, its clock, input, physics, renderer and
// platform services, and runs frames in a fixed order:
//   a scene handed over for this frame replaces the running one;
//   start hooks of what is new since the last frame; read input; UI events;
//   pointer-down hooks of the collider under a new press; start hooks of what
//   those added; updates; due routines; late updates; render; post-render;
//   GUI pass; end-of-frame routines; deferred destruction.
#pragma once

#include <memory>
#include <mutex>

#include "platform/core/clock.h"
#include "platform/input/input_source.h"
#include "platform/input/input_state.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_backend.h"
#include "platform/render/screen.h"
#include "platform/scene/scene.h"
#include "platform/services/services.h"

namespace bq {

class camera;
class ui_system;
struct default_services;

class engine {
 public:
  engine();
  ~engine();

  bq::scene& scene() { return *scene_; }
  // Replaces the running scene; the old one is destroyed.
  void set_scene(std::unique_ptr<bq::scene> s);
  // Replaces the running scene at the start of the next frame, never in the
  // middle of one. Any thread may hand a scene over; a later one handed over
  // before that frame takes the place of the earlier.
  void set_scene_next_frame(std::unique_ptr<bq::scene> s);

  frame_clock clock;
  input_state input;
  screen_info screen;
  // What components reach as engine().services; starts out pointing at defaults().
  bq::services services;
  default_services& defaults() { return *defaults_; }

  void set_input_source(input_source* src) { input_source_ = src; }
  void set_renderer(render_backend* r) {
    renderer_ = r ? r : &null_renderer_;
    bind_context();
  }
  render_backend& renderer() { return *renderer_; }
  // The UI event system of the running scene; each scene gets its own.
  ui_system& ui() { return *ui_; }
  physics_world& physics() { return *physics_; }

  // The camera of the object named "Main Camera", if any.
  camera* main_camera() const;

  // Runs one frame that lasted `seconds`.
  void step(double seconds);
  // Runs one frame drawn by `r`; the engine's own renderer draws the frames around it, so
  // a run that looks at a few frames can leave the others undrawn.
  void step_drawn_by(render_backend& r, double seconds) {
    render_backend& before = *renderer_;
    set_renderer(&r);
    step(seconds);
    set_renderer(&before);
  }
  // Tells every component the application is ending.
  void quit();
  bool quit_requested() const { return quit_requested_; }
  void request_quit() { quit_requested_ = true; }

 private:
  void bind_context();
  void pointer_phase();
  void run_post_render();

  std::unique_ptr<default_services> defaults_;
  std::unique_ptr<bq::scene> scene_;
  std::unique_ptr<physics_world> physics_;
  std::mutex next_scene_mutex_;
  std::unique_ptr<bq::scene> next_scene_;
  input_source* input_source_ = nullptr;
  null_backend null_renderer_;
  render_backend* renderer_ = &null_renderer_;
  std::unique_ptr<ui_system> ui_;
  ref<scene_object> pressed_;  // object a press went down on, for drag hooks
  ref<scene_object> hovered_;
  bool quit_requested_ = false;
};

}  // namespace bq

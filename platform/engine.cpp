/*
 * Runs one scene at a time through fixed frames. step first takes in a scene left by
 * set_scene_next_frame, then advances the clock and drives input, hooks, rendering and cleanup in
 * turn. Physics and UI are built on the scene, so set_scene replaces all three together and
 * bind_context points the new scene's context at them.
 */
#include "platform/engine.h"

#include "platform/default_services.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_system.h"

namespace bq {

engine::engine() : defaults_(std::make_unique<default_services>(*this)) {
  services = defaults_->table();
  set_scene(std::make_unique<bq::scene>());
}
engine::~engine() {
  ui_.reset();
  physics_.reset();
  scene_.reset();
}

void engine::set_scene(std::unique_ptr<bq::scene> s) {
  // Both were built on the old scene, so they go before it does.
  ui_.reset();
  physics_.reset();
  scene_ = std::move(s);
  physics_ = std::make_unique<physics_world>(*scene_);
  ui_ = std::make_unique<ui_system>(*scene_);
  pressed_ = nullptr;
  hovered_ = nullptr;
  bind_context();
}

void engine::set_scene_next_frame(std::unique_ptr<bq::scene> s) {
  std::unique_ptr<bq::scene> dropped;  // one that never ran, freed outside the lock
  std::lock_guard lock(next_scene_mutex_);
  dropped = std::exchange(next_scene_, std::move(s));
}

void engine::bind_context() {
  auto& c = scene_->context;
  c.clock = &clock;
  c.input = &input;
  c.physics = physics_.get();
  c.screen = &screen;
  c.ui = ui_.get();
  // This depends on the current renderer, which is why set_renderer binds again.
  c.immediate = renderer_->immediate();
  c.services = &services;
}

camera* engine::main_camera() const {
  auto* o = scene_->find("Main Camera");
  return o ? o->get_component<camera>() : nullptr;
}

void engine::pointer_phase() {
  auto& s = *scene_;
  bool want_hover = s.has_enrolled(hook::pointer_over) || s.has_enrolled(hook::pointer_exit);
  bool pressed_now = input.button_down[0];
  if (!input.button_held[0] && !pressed_now) pressed_ = nullptr;
  if (!pressed_now && !want_hover && !pressed_) return;

  // Stays null without a pointer, a main camera or a hit; a press then leaves pressed_ empty and
  // no drag follows.
  scene_object* hit_obj = nullptr;
  if (input.pointer_present)
    if (auto* cam = main_camera())
      if (auto hit = physics_->raycast(cam->screen_point_to_ray(input.pointer_position)))
        hit_obj = hit->object;

  if (pressed_now) {
    pressed_ = hit_obj;
    if (hit_obj) s.dispatch(hook::pointer_down, *hit_obj);
  } else if (auto* p = pressed_.get(); p && input.button_held[0]) {
    s.dispatch(hook::pointer_drag, *p);
  }
  if (want_hover) {
    // Exit is sent once, when the hit changes, and before the new object's over, which repeats
    // every frame.
    if (auto* old = hovered_.get(); old && old != hit_obj) s.dispatch(hook::pointer_exit, *old);
    hovered_ = hit_obj;
    if (hit_obj) s.dispatch(hook::pointer_over, *hit_obj);
  }
}

void engine::run_post_render() {
  // Post-render passes belong to camera objects only.
  auto& s = *scene_;
  if (!s.has_enrolled(hook::post_render)) return;
  for (auto* cam : s.components_of<camera>())
    if (cam->is_active_and_enabled()) s.dispatch(hook::post_render, cam->object());
}

void engine::step(double seconds) {
  std::unique_ptr<bq::scene> next;
  {
    // Held only for the move, so a thread handing over a scene never waits for set_scene.
    std::lock_guard lock(next_scene_mutex_);
    next = std::move(next_scene_);
  }
  if (next) set_scene(std::move(next));
  auto& s = *scene_;
  clock.advance(seconds);
  // Set before the first run_starts, so start hooks already see this frame's time.
  s.set_time(clock.frame_count(), clock.precise_time());
  // What was loaded or added since the last frame starts before this frame's input
  // reaches it; what the input handlers add starts in the second pass.
  s.run_starts();
  if (input_source_) input_source_->poll(input, clock.precise_unscaled_time());
  ui_->process_events(screen, input);
  pointer_phase();
  s.run_starts();
  s.run_hook(hook::update);
  s.resume_routines();
  s.run_hook(hook::late_update);
  renderer_->render(s, screen);
  run_post_render();
  s.run_hook(hook::gui);
  renderer_->finish_frame();
  s.resume_end_of_frame_routines();
  s.end_frame();
}

// Runs the quit hooks before raising the flag; request_quit raises the flag alone.
void engine::quit() {
  scene_->run_hook(hook::application_quit);
  quit_requested_ = true;
}

}  // namespace bq

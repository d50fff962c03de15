// The base of every component. Hooks are plain member functions a component
// class may define (start, update, late_update, on_pointer_down, on_pointer_drag,
// on_pointer_over, on_pointer_exit, on_begin_drag, on_drag, on_end_drag, on_gui,
// on_post_render, on_application_quit);
// adding a component enrolls it only in the hooks its class defines.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/ref.h"
#include "platform/scene/routine.h"

namespace bq {

class scene;
class scene_object;
class transform;
struct engine_context;

// Declares the class name content and lookups use for a component class.
#define BQ_COMPONENT(name)                             \
 public:                                               \
  static constexpr std::string_view type_name = #name; \
  std::string_view class_name() const override { return type_name; }

class component {
 public:
  component() = default;
  component(const component&) = delete;
  component& operator=(const component&) = delete;
  virtual ~component() = default;
  virtual std::string_view class_name() const = 0;

  scene_object& object() const { return *object_; }
  bq::transform& transform() const;
  bq::scene& owner_scene() const;
  // Clock, input, physics, screen and services of the engine running the scene.
  engine_context& engine() const;
  lifetime& life() { return life_; }

  bool enabled = true;
  bool is_active_and_enabled() const;
  bool started() const { return started_; }

  // Starts a timed routine; it runs at once up to its first wait.
  void start_routine(std::string name, routine r);
  void start_routine(routine r) { start_routine({}, std::move(r)); }
  // Stops every running routine of this component started under that name.
  void stop_routine(std::string_view name);
  void stop_all_routines();

 private:
  friend class scene;
  friend class scene_object;
  scene_object* object_ = nullptr;
  bool started_ = false;
  lifetime life_;
};

}  // namespace bq

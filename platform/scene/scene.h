// A scene: its objects in order, the per-hook lists of the components that
// define each hook, pending start hooks, timed routines and deferred destruction.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/engine_context.h"
#include "platform/scene/hooks.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_object.h"

namespace bq {

class scene {
 public:
  explicit scene(std::string name = {});
  scene(const scene&) = delete;
  scene& operator=(const scene&) = delete;
  ~scene();

  std::string name;
  engine_context context;

  scene_object& create(std::string name, scene_object* parent = nullptr);
  // The object and its subtree read as gone at once; memory is freed at the end of the frame.
  void destroy(scene_object& obj);
  void destroy(component& c);

  // First object in scene order that is active in the hierarchy and has exactly this name.
  scene_object* find(std::string_view name) const;
  // By name even when inactive, or by a '/' path from a root ("Canvas/Panel/Title").
  scene_object* find_any(std::string_view name_or_path) const;
  // Every live object, in scene order.
  std::vector<scene_object*> objects() const;
  std::vector<scene_object*> roots() const;
  // Every live component of class T, in scene order, active or not.
  template <class T>
  std::vector<T*> components_of() const {
    std::vector<T*> out;
    first_component_where<T>([&](T* p) {
      out.push_back(p);
      return false;
    });
    return out;
  }
  // First active and enabled component of class T in scene order.
  template <class T>
  T* find_component() const {
    return first_component_where<T>([](T* p) { return p->is_active_and_enabled(); });
  }
  // The first live component of class T, in scene order, that `keep` takes; the walk
  // stops there, which matters since every view changer looks for the camera rig as it starts.
  template <class T, class Keep>
  T* first_component_where(Keep keep) const {
    for (auto* o : objects())
      for (auto& c : o->components())
        if (auto* p = dynamic_cast<T*>(c.get()); p && c->life().alive() && keep(p)) return p;
    return nullptr;
  }

  // Changes whenever objects or components are added, removed, moved in the hierarchy
  // or (de)activated: caches of what the scene holds compare it.
  uint64_t structure_version() const { return structure_version_; }
  // Changes whenever the world matrix of any transform may have changed: one comparison
  // tells a cache of world positions that nothing moved.
  uint64_t motion_version() const { return motion_version_; }
  // Frame number and scaled time the routines measure waits against.
  void set_time(int64_t frame, double time) {
    frame_ = frame;
    time_ = time;
  }

  // Frame phases, in the order the engine calls them.
  void run_starts();
  void run_hook(hook h);
  // The hook of every component on one object (the pointer hooks).
  void dispatch(hook h, scene_object& target);
  bool has_enrolled(hook h) const { return !lists_[static_cast<std::size_t>(h)].empty(); }
  void resume_routines();
  void resume_end_of_frame_routines();
  void end_frame();

  // Routines, on behalf of components.
  void start_routine(component& owner, std::string name, routine r);
  void stop_routines(const component& owner, std::string_view name);
  void stop_all_routines(const component& owner);
  std::size_t running_routines() const;

 private:
  friend class scene_object;
  friend class bq::transform;
  struct entry {
    component* c;
    hook_fn fn;
    uint32_t slot;
  };
  struct running;

  void enroll(component& c, uint32_t slot, const hook_table& hooks);
  void structure_changed(bool order_changed = true) {
    ++structure_version_;
    if (order_changed) order_dirty_ = true;
  }
  void motion_changed() { ++motion_version_; }
  void ensure_order() const;
  void sort_list(std::size_t h);
  void resume_due(bool end_of_frame);
  void settle(running& r, bool in_end_of_frame);
  void kill(scene_object& obj);
  static bool runnable(const entry& e);

  std::vector<std::unique_ptr<scene_object>> storage_;
  std::vector<transform*> roots_;
  std::vector<entry> lists_[hook_count];
  bool list_dirty_[hook_count] = {};
  uint64_t list_epoch_[hook_count] = {};
  std::vector<ref<component>> pending_start_;
  std::vector<std::unique_ptr<running>> routines_;
  std::vector<std::function<void()>> deferred_free_;
  bool pending_free_ = false;
  uint64_t structure_version_ = 1;
  uint64_t motion_version_ = 1;
  mutable bool order_dirty_ = true;
  mutable uint64_t order_epoch_ = 0;
  int64_t frame_ = 0;
  double time_ = 0;
};

// The component of class T on an object that content may leave unset, or on the
// first active object of that name; nullptr when either is missing.
template <class T>
T* component_on(const ref<scene_object>& o) {
  return o ? o->get_component<T>() : nullptr;
}
template <class T>
T* component_on(const scene& s, std::string_view name) {
  auto* o = s.find(name);
  return o ? o->get_component<T>() : nullptr;
}

}  // namespace bq

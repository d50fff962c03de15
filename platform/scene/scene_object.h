// A named node of a scene: a transform, an own active flag, children and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/hooks.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace bq {

// Holds one object of a scene together with its transform and the components it owns.
// add_component constructs a component, then attach links it to the object and enrolls it in the
// scene's hook lists. Activity is cached for the whole ancestor chain and refreshed downwards on a
// change, so reading it costs no walk. Lookups skip destroyed components, which stay in storage
// until scene::end_frame.
class scene;

class scene_object {
 public:
  scene_object(scene& s, std::string name);
  scene_object(const scene_object&) = delete;
  scene_object& operator=(const scene_object&) = delete;
  ~scene_object();

  std::string name;

  bq::transform& transform() { return transform_; }
  const bq::transform& transform() const { return transform_; }
  bq::scene& owner_scene() const { return *scene_; }
  lifetime& life() { return life_; }
  bool destroyed() const { return !life_.alive(); }

  bool active_self() const { return active_self_; }
  // Active and every ancestor active.
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void set_active(bool active);

  scene_object* parent() const;
  // The names from its root down, joined by '/' ("Canvas/Panel/Label"): what
  // scene::find_any takes to reach this object rather than another of its name.
  std::string path() const;
  // Scene order: parents before children, siblings in order, roots in order.
  std::size_t scene_order() const;

  // The constructor of T runs before attach, so it cannot use object() or the scene yet. The
  // object owns the result, and its start hook waits for run_starts.
  template <class T, class... Args>
  T* add_component(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* p = c.get();
    attach(std::move(c), hooks_of<T>());
    return p;
  }
  template <class T>
  T* get_component() const {
    for (auto& c : components_)
      if (auto* p = dynamic_cast<T*>(c.get()); p && c->life().alive()) return p;
    return nullptr;
  }
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const;
  component* get_component(std::string_view class_name) const;
  // May include destroyed components until the frame ends, so callers have to check life().
  const std::vector<std::unique_ptr<component>>& components() const { return components_; }

 private:
  friend class scene;
  friend class bq::transform;
  void attach(std::unique_ptr<component> c, const hook_table& hooks);
  void refresh_active(bool parent_active);

  scene* scene_;
  bq::transform transform_{*this};
  std::vector<std::unique_ptr<component>> components_;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  // Current only after scene::ensure_order; scene_order() makes sure of that.
  std::size_t order_ = 0;
  uint32_t next_slot_ = 0;
  // Declared last and so destroyed first: references to the object read empty while its components
  // are being destroyed.
  lifetime life_;
};

template <class T>
T* scene_object::get_component_in_children(bool include_inactive) const {
  // An inactive object hides its whole subtree, so the search stops here; otherwise the object
  // itself comes before its children, depth first.
  if (!include_inactive && !active_in_hierarchy_) return nullptr;
  if (auto* p = get_component<T>()) return p;
  for (auto* ch : transform_.children())
    if (auto* p = ch->object().get_component_in_children<T>(include_inactive)) return p;
  return nullptr;
}

}  // namespace bq

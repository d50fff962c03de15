/*
 * Derives an object's path and active state from its ancestors, pushing activity changes down the
 * subtree through refresh_active, and enrolls attached components with the scene.
 */
#include "platform/scene/scene_object.h"

#include "platform/scene/scene.h"

namespace bq {

scene_object::scene_object(scene& s, std::string n) : name(std::move(n)), scene_(&s) {}
scene_object::~scene_object() = default;

scene_object* scene_object::parent() const {
  return transform_.parent() ? &transform_.parent()->object() : nullptr;
}

std::string scene_object::path() const {
  auto* up = parent();
  return up ? up->path() + "/" + name : name;
}

std::size_t scene_object::scene_order() const {
  scene_->ensure_order();
  return order_;
}

void scene_object::set_active(bool active) {
  if (active == active_self_) return;
  active_self_ = active;
  auto* p = parent();
  refresh_active(p ? p->active_in_hierarchy() : true);
  // False keeps the scene order valid: activity changes raise the version but move nothing.
  scene_->structure_changed(false);
}

void scene_object::refresh_active(bool parent_active) {
  bool now = parent_active && active_self_;
  // Descendants see only this result, so an unchanged one ends the walk: activating under an
  // inactive parent stops here.
  if (now == active_in_hierarchy_) return;
  active_in_hierarchy_ = now;
  // Deactivation ends the routines of everything below.
  if (!now)
    for (auto& c : components_) scene_->stop_all_routines(*c);
  for (auto* ch : transform_.children()) ch->object().refresh_active(now);
}

component* scene_object::get_component(std::string_view class_name) const {
  // Destroyed components can stay listed until the frame ends, hence the life check.
  for (auto& c : components_)
    if (c->class_name() == class_name && c->life().alive()) return c.get();
  return nullptr;
}

void scene_object::attach(std::unique_ptr<component> c, const hook_table& hooks) {
  c->object_ = this;
  uint32_t slot = next_slot_++;
  // Taken before the move below leaves c null.
  component& ref = *c;
  components_.push_back(std::move(c));
  scene_->enroll(ref, slot, hooks);
}

}  // namespace bq

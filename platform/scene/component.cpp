/*
 * Forwards a component's questions and routine calls to its object and that object's scene; all
 * but is_active_and_enabled need object_, which scene_object::attach sets after construction.
 */
#include "platform/scene/component.h"

#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace bq {

bq::transform& component::transform() const { return object_->transform(); }
scene& component::owner_scene() const { return object_->owner_scene(); }
engine_context& component::engine() const { return object_->owner_scene().context; }

bool component::is_active_and_enabled() const {
  // The null test makes a component that is not yet attached read as inactive.
  return enabled && object_ && object_->active_in_hierarchy() && !object_->destroyed();
}

void component::start_routine(std::string name, routine r) {
  owner_scene().start_routine(*this, std::move(name), std::move(r));
}
void component::stop_routine(std::string_view name) { owner_scene().stop_routines(*this, name); }
void component::stop_all_routines() { owner_scene().stop_all_routines(*this); }

}  // namespace bq

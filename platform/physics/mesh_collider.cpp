/*
 * Looks up the object's renderer, then leaves the choice to the inline overload.
 */
#include "platform/physics/mesh_collider.h"

#include "platform/scene/scene_object.h"

namespace bq {

std::shared_ptr<const mesh> mesh_collider::collision_mesh() const {
  return collision_mesh(object().get_component<mesh_renderer>());
}

}  // namespace bq

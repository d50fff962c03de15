#include "platform/physics/mesh_collider.h"

#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"

namespace bq {

std::shared_ptr<const mesh> mesh_collider::collision_mesh() const {
  if (shared_mesh) return shared_mesh;
  auto* r = object().get_component<mesh_renderer>();
  return r ? r->mesh : nullptr;
}

}  // namespace bq

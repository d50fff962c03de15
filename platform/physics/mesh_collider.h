// A collider shaped like a mesh. Without a mesh of its own it uses the mesh of
// the renderer on the same object.
#pragma once

#include <memory>

#include "platform/geometry/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/component.h"

namespace bq {

class mesh_collider : public component {
  BQ_COMPONENT(mesh_collider)
 public:
  mesh_slot shared_mesh;
  // The mesh in use: shared_mesh, or the renderer's.
  std::shared_ptr<const bq::mesh> collision_mesh() const;
  // The same, given the renderer on this object (or nullptr), for callers that keep it at hand.
  const std::shared_ptr<const bq::mesh>& collision_mesh(const mesh_renderer* renderer) const {
    if (shared_mesh || !renderer) return shared_mesh;
    return renderer->mesh;
  }
};

}  // namespace bq

// Ray casts against the mesh colliders of a scene. Only enabled colliders of
// active objects are hit; hits come nearest first. Colliders that stay put are
// answered by one world-space triangle tree over them all, built by the first
// ray. Colliders that move or change mesh after it was built are answered by a
// two-level path: a tree over the colliders' world boxes, and one triangle BVH
// per mesh in its own space, built the first time a ray reaches the world box
// of a collider using it and shared by every collider with that mesh. Not
// thread-safe: queries update these caches.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/vec.h"
#include "platform/render/camera.h"

namespace bq {

class scene;
class scene_object;
class mesh_collider;

struct raycast_hit {
  scene_object* object = nullptr;
  mesh_collider* collider = nullptr;
  float distance = 0;  // world units along the ray
  vec3 point;
  vec3 normal;  // world space, facing the ray
  uint32_t triangle = 0;
};

class physics_world {
 public:
  explicit physics_world(scene& s);
  ~physics_world();
  physics_world(const physics_world&) = delete;
  physics_world& operator=(const physics_world&) = delete;

  std::optional<raycast_hit> raycast(
      const ray& r, float max_distance = std::numeric_limits<float>::infinity()) const;
  // Every collider the ray hits (its nearest hit each), nearest first.
  std::vector<raycast_hit> raycast_all(
      const ray& r, float max_distance = std::numeric_limits<float>::infinity()) const;
  // The first hit on the segment from `from` to `to`.
  std::optional<raycast_hit> linecast(vec3 from, vec3 to) const;

  // Per-mesh triangle BVHs built so far, and how many are kept now (one per live mesh a
  // ray reached on the two-level path).
  uint64_t bvh_builds() const;
  std::size_t cached_bvhs() const;
  // World-space trees over all colliders built so far.
  uint64_t flat_builds() const;

 private:
  struct impl;
  std::unique_ptr<impl> impl_;
};

}  // namespace bq

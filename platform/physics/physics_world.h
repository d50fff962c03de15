// Ray casts against the mesh colliders of a scene. Only enabled colliders of
// active objects are hit; hits come nearest first, and at the same distance the
// collider first in scene order, then the triangle first in its mesh. Colliders
// that stay put are answered by one world-space triangle tree over them all,
// built on a worker thread that the first ray starts. Until it is done, and for
// colliders that move or change mesh after it was taken, a two-level path
// answers: a tree over the colliders' world boxes, and one triangle BVH per
// mesh, built the first time a ray reaches the world box of a collider using it
// and shared by every collider with that mesh. Both paths meet the same
// world-space corners with the same test, so a hit never depends on which one
// answered, nor on when the worker finished. Not thread-safe: queries update
// these caches.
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

// How the world-space tree comes to be: on a worker thread, on the ray that finds
// it due (which waits for it), or never (the two-level path answers every ray).
enum class flat_tree_build { background, on_first_ray, never };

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
  // World-space trees over all colliders built and taken into use so far.
  uint64_t flat_builds() const;

  // How the world-space tree is built (on a worker thread unless told otherwise): tests and
  // benchmarks hold the two paths to each other by choosing.
  void set_flat_tree_build(flat_tree_build how);
  // Waits for the worker building the world-space tree, if there is one; the next ray takes
  // the tree.
  void wait_for_flat_tree() const;

 private:
  struct impl;
  std::unique_ptr<impl> impl_;
};

}  // namespace bq

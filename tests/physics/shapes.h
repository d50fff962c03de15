// Scene pieces the physics tests build their scenes from, beside the shapes
// and the seeded random source they share with the benchmarks.
#pragma once

#include <memory>
#include <string>

#include "platform/core/seeded_random.h"
#include "platform/geometry/shapes.h"
#include "platform/physics/mesh_collider.h"
#include "platform/scene/scene.h"

namespace bq::test {

using rng = seeded_random;
using bq::cube_mesh;
using bq::sphere_mesh;
using bq::triangle_mesh;

// An object at `position` with a collider whose own mesh is `shape`.
inline scene_object& add_collider(scene& s, std::string name, std::shared_ptr<const mesh> shape,
                                  vec3 position = {}, scene_object* parent = nullptr) {
  auto& o = s.create(std::move(name), parent);
  o.transform().set_local_position(position);
  o.add_component<mesh_collider>()->shared_mesh = std::move(shape);
  return o;
}

}  // namespace bq::test

// Solid shapes as signed distance fields: a list of primitives (spheres,
// ellipsoids, tapered capsules, rounded boxes) merged in order by smooth union
// or carved by smooth subtraction. Negative inside, positive outside; the
// distance is a close estimate, good enough for surface extraction and for
// normals from its gradient.
#pragma once

#include <vector>

#include "platform/core/quat.h"
#include "platform/core/vec.h"

namespace bq::body {

enum class sdf_kind { sphere, ellipsoid, capsule, box };
enum class sdf_op { add, subtract };

struct sdf_primitive {
  sdf_kind kind = sdf_kind::sphere;
  sdf_op op = sdf_op::add;
  vec3 center;          // sphere, ellipsoid, box
  vec3 radii{1, 1, 1};  // ellipsoid semi-axes; box half extents
  vec3 from, to;        // capsule axis
  float radius = 0;     // sphere; capsule at `from`; box corner rounding
  float radius_to = 0;  // capsule at `to`
  quat rotation;        // ellipsoid and box orientation
  float blend = -1;     // smoothing width against what came before; < 0: the shape's own

  float distance(vec3 p) const;
  // Corners of a box holding everything the primitive covers.
  void bounds(vec3& lo, vec3& hi) const;
};

struct sdf_shape {
  std::vector<sdf_primitive> primitives;
  float blend = 0.01f;

  bool empty() const { return primitives.empty(); }
  float distance(vec3 p) const;
  // Unit gradient by central differences with step h.
  vec3 normal(vec3 p, float h) const;
  // A box holding the solid, grown by the blend width; false when nothing is added.
  bool bounds(vec3& lo, vec3& hi) const;
};

}  // namespace bq::body

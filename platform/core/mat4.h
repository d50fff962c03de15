// Column-major 4x4 affine transform, as the renderer and the ray casts use it.
#pragma once

#include "platform/core/quat.h"
#include "platform/core/vec.h"

namespace bq {

struct mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[col * 4 + row]

  static mat4 trs(vec3 t, quat r, vec3 s);
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  mat4 operator*(const mat4& o) const;
  vec3 transform_point(vec3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
  }
  vec3 transform_vector(vec3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
  }
  // Inverse of an affine matrix (rotation, translation, non-zero scale).
  mat4 inverse_affine() const;
};

}  // namespace bq

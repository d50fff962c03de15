// The two facts the renderer needs about the linear part (upper 3x3) of a
// transform: how it turns normals, and whether it mirrors.
#pragma once

#include <array>

#include "platform/core/mat4.h"

namespace bq {

inline float linear_determinant(const mat4& a) {
  return a.at(0, 0) * (a.at(1, 1) * a.at(2, 2) - a.at(1, 2) * a.at(2, 1)) -
         a.at(0, 1) * (a.at(1, 0) * a.at(2, 2) - a.at(1, 2) * a.at(2, 0)) +
         a.at(0, 2) * (a.at(1, 0) * a.at(2, 1) - a.at(1, 1) * a.at(2, 0));
}

// Inverse transpose of the upper 3x3, column-major as glUniformMatrix3fv takes it:
// normals stay perpendicular to surfaces under non-uniform scale.
inline std::array<float, 9> normal_matrix(const mat4& a) {
  auto c = [&](int r, int col) {
    int r0 = (r + 1) % 3, r1 = (r + 2) % 3, c0 = (col + 1) % 3, c1 = (col + 2) % 3;
    return a.at(r0, c0) * a.at(r1, c1) - a.at(r0, c1) * a.at(r1, c0);
  };
  float det = linear_determinant(a);
  float s = det != 0 ? 1 / det : 1;
  std::array<float, 9> out;
  for (int col = 0; col < 3; ++col)
    for (int r = 0; r < 3; ++r) out[static_cast<size_t>(col * 3 + r)] = c(r, col) * s;
  return out;
}

}  // namespace bq

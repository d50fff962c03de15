/*
 * Builds, multiplies and inverts affine transforms stored by column.
 */
#include "platform/core/mat4.h"

namespace bq {

mat4 mat4::trs(vec3 t, quat r, vec3 s) {
  mat4 o;
  // Each column is a scaled axis after rotation: with s.x = 2 and a yaw of 90 degrees, cx is (0,
  // 0, -2).
  vec3 cx = r * vec3{s.x, 0, 0}, cy = r * vec3{0, s.y, 0}, cz = r * vec3{0, 0, s.z};
  o.m[0] = cx.x, o.m[1] = cx.y, o.m[2] = cx.z, o.m[3] = 0;
  o.m[4] = cy.x, o.m[5] = cy.y, o.m[6] = cy.z, o.m[7] = 0;
  o.m[8] = cz.x, o.m[9] = cz.y, o.m[10] = cz.z, o.m[11] = 0;
  o.m[12] = t.x, o.m[13] = t.y, o.m[14] = t.z, o.m[15] = 1;
  return o;
}

// The product applies o first, then this matrix.
mat4 mat4::operator*(const mat4& o) const {
  mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
      r.at(row, c) = s;
    }
  return r;
}

mat4 mat4::inverse_affine() const {
  // Invert the upper 3x3 by cofactors, then the translation.
  float a = at(0, 0), b = at(0, 1), c = at(0, 2);
  float d = at(1, 0), e = at(1, 1), f = at(1, 2);
  float g = at(2, 0), h = at(2, 1), i = at(2, 2);
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float det = a * A + b * B + c * C;
  // A zero determinant gives an all-zero 3x3 and translation instead of a division by zero.
  float inv = det != 0 ? 1.0f / det : 0.0f;
  mat4 r;
  r.at(0, 0) = A * inv;
  r.at(0, 1) = -(b * i - c * h) * inv;
  r.at(0, 2) = (b * f - c * e) * inv;
  r.at(1, 0) = B * inv;
  r.at(1, 1) = (a * i - c * g) * inv;
  r.at(1, 2) = -(a * f - c * d) * inv;
  r.at(2, 0) = C * inv;
  r.at(2, 1) = -(a * h - b * g) * inv;
  r.at(2, 2) = (a * e - b * d) * inv;
  vec3 t{at(0, 3), at(1, 3), at(2, 3)};
  // This needs the finished 3x3. For scale 2 and translation x = 4, the inverse halves x and then
  // subtracts 2.
  vec3 nt = r.transform_vector(t);
  r.at(0, 3) = -nt.x, r.at(1, 3) = -nt.y, r.at(2, 3) = -nt.z;
  return r;
}

}  // namespace bq

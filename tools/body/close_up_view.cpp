#include "tools/body/close_up_view.h"

#include <algorithm>
#include <cmath>

namespace bq::body {

box3 placed_bounds(const box3& local, vec3 position, quat rotation) {
  box3 out{position, position};
  for (int corner = 0; corner < 8; ++corner) {
    vec3 c{corner & 1 ? local.hi.x : local.lo.x, corner & 2 ? local.hi.y : local.lo.y,
           corner & 4 ? local.hi.z : local.lo.z};
    vec3 w = position + rotation * c;
    out.lo = corner ? min(out.lo, w) : w;
    out.hi = corner ? max(out.hi, w) : w;
  }
  return out;
}

vec2 close_up_view::pan_from(vec3 pivot) const {
  quat q = quat::euler(rotation);
  vec3 offset = pan - pivot;
  return {dot(offset, q * vec3{1, 0, 0}), dot(offset, q * vec3{0, 1, 0})};
}

close_up_view frame_box(const box3& b, vec3 rotation) {
  quat q = quat::euler(rotation);
  vec3 right = q * vec3{1, 0, 0}, up = q * vec3{0, 1, 0};
  vec3 s = b.size();
  // The box's extent across and up the screen, seen along the view.
  float across = std::fabs(right.x) * s.x + std::fabs(right.y) * s.y + std::fabs(right.z) * s.z;
  float high = std::fabs(up.x) * s.x + std::fabs(up.y) * s.y + std::fabs(up.z) * s.z;
  // Half the larger screen extent, assuming a tall phone screen about half as
  // wide as it is high, with a fifth more for a margin.
  float half = std::max(high * 0.5f, across) * 1.2f;
  return {rotation, std::max(half, 0.02f), b.centre()};
}

close_up_view frame_part(const box3& b) {
  vec3 c = b.centre();
  // Parts far to one side (a hand, a kidney's partner) are seen turned a little
  // towards their side, so that the part in front does not hide them.
  float yaw = c.x > 0.15f ? -20.0f : c.x < -0.15f ? 20.0f : 0.0f;
  return frame_box(b, {10.0f, yaw, 0.0f});
}

}  // namespace bq::body

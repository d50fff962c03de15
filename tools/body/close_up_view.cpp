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

close_up_view frame_part(const box3& b) {
  vec3 c = b.centre();
  vec3 s = b.size();
  // Parts far to one side (a hand, a kidney's partner) are seen turned a little
  // towards their side, so that the part in front does not hide them.
  float yaw = c.x > 0.15f ? -20.0f : c.x < -0.15f ? 20.0f : 0.0f;
  // Seen from the front the screen shows x across and y up; when turned, part
  // of the depth shows across too.
  float across = std::fabs(std::cos(yaw * 3.14159265f / 180)) * s.x +
                 std::fabs(std::sin(yaw * 3.14159265f / 180)) * s.z;
  // Half the larger screen extent, assuming a tall phone screen about half as
  // wide as it is high, with a fifth more for a margin.
  float half = std::max(s.y * 0.5f, across) * 1.2f;
  return {{10.0f, yaw, 0.0f}, std::max(half, 0.02f), c};
}

}  // namespace bq::body

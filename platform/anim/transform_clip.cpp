/*
 * Poses a transform from keyframes: pose brings the running time within the clip's length, and
 * sample reads each keyed track at that time.
 */
#include "platform/anim/transform_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"

namespace bq {

vec3 sample(const std::vector<vec3_key>& keys, float time, easing e) {
  if (keys.empty()) return {};
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const vec3_key& k) { return t < k.time; });
  if (next == keys.begin()) return keys.front().value;
  if (next == keys.end()) return keys.back().value;
  const vec3_key& prev = *(next - 1);
  // The search makes next later than time and prev not, so the divisor is above zero. Keys at 1
  // and 3 give 0.25 at time 1.5.
  float t = (time - prev.time) / (next->time - prev.time);
  return lerp(prev.value, next->value, ease(e, t));
}

float transform_clip::length() const {
  float end = 0;
  if (!position.empty()) end = std::max(end, position.back().time);
  if (!rotation.empty()) end = std::max(end, rotation.back().time);
  return end;
}

void transform_clip::pose(transform& t, double time) const {
  float len = length();
  // With length 2, time 5 becomes 1 when looping and 2 otherwise. A clip of length 0 skips the
  // division.
  float at = static_cast<float>(loop && len > 0 ? time - std::floor(time / len) * len
                                                : std::min(time, double(len)));
  if (!position.empty()) t.set_local_position(sample(position, at, interpolation));
  if (!rotation.empty()) t.set_local_euler_angles(sample(rotation, at, interpolation));
}

}  // namespace bq

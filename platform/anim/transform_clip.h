// A keyframed motion of a transform that an animator plays by a flag:
// local position keys and local Euler rotation keys, each track on its own times.
// It plays while its flag has the clip's `when` value (true unless said otherwise).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/anim/easing.h"
#include "platform/core/vec.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace bq {

struct vec3_key {
  float time = 0;
  vec3 value;
};

// The value of a track at a time: held before the first key and after the last,
// eased between neighbours. Keys are in increasing time; an empty track reads zero.
vec3 sample(const std::vector<vec3_key>& keys, float time, easing e);

struct transform_clip {
  std::string flag{};
  // The flag's value the clip plays on, so one flag can choose between two clips.
  bool when = true;
  // The object moved; unset means the animator's own object.
  std::optional<ref<scene_object>> target{};
  std::vector<vec3_key> position{};
  // Euler degrees, eased angle by angle, so keys 0 and 360 make a whole turn.
  std::vector<vec3_key> rotation{};
  // linear moves evenly between keys; smooth eases out of and into every key.
  easing interpolation = easing::linear;
  // A looping clip starts over at its length; one that does not holds its last pose.
  bool loop = true;

  // The time of the last key of either track.
  float length() const;
  // Sets the keyed channels of t to the pose at a time since the clip began.
  void pose(transform& t, double time) const;
};

}  // namespace bq

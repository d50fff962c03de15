// A property that eases between two poses as one flag of an animator turns on
// and off: a panel's anchored position, a group's alpha, or a transform's local
// position, Euler rotation or scale.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/easing.h"
#include "platform/core/vec.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/bound_call.h"

namespace bq {

enum class tween_property {
  anchored_position,
  alpha,
  local_position,
  local_euler_angles,
  local_scale
};

// How many numbers a value of the property has: 2 for the anchored position,
// 1 for alpha, 3 for the transform's.
int value_size(tween_property p);
// The component class the property lives on ("rect_transform", "canvas_group", "transform").
std::string_view holder_name(tween_property p);
bool has_property(const scene_object& o, tween_property p);
// Sets the property from the first value_size numbers; nothing when o lacks its component.
void apply_property(scene_object& o, tween_property p, vec3 value);

struct flag_transition {
  std::string flag{};
  // The object moved; unset means the animator's own object. A target that is
  // set but has been destroyed moves nothing.
  std::optional<ref<scene_object>> target{};
  tween_property property = tween_property::local_position;
  // The pose while the flag is false and while it is true.
  vec3 off{}, on{};
  // Seconds from one pose to the other; 0 switches at once.
  float duration = 0;
  easing ease = easing::linear;
  // When the animator starts, begin at the other pose and ease into the flag's
  // pose (an entrance) instead of taking it at once.
  bool play_at_start = false;
  // Operations called when a move lands on a pose: the pose of the flag value
  // on_end_when when that is set, else either. Taking a pose without moving
  // (at start, or when the flag is set to the value it has) calls nothing.
  std::vector<bound_call> on_end{};
  std::optional<bool> on_end_when{};

  // Whether landing on the pose of this flag value calls on_end.
  bool ends_at(bool value) const { return !on_end.empty() && on_end_when.value_or(value) == value; }

  // The value at a progress from 0 (off) to 1 (on).
  vec3 value_at(double progress) const;
};

// Moves progress toward target (0 or 1) by dt / duration, landing exactly on the
// target on the frame that uses up the duration. Returns whether it moved.
bool advance_progress(double& progress, double target, double dt, float duration);

}  // namespace bq

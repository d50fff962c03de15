#include "platform/anim/flag_transition.h"

#include <cmath>

#include "platform/core/mathf.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace bq {

int value_size(tween_property p) {
  switch (p) {
    case tween_property::anchored_position:
      return 2;
    case tween_property::alpha:
      return 1;
    default:
      return 3;
  }
}

std::string_view holder_name(tween_property p) {
  switch (p) {
    case tween_property::anchored_position:
      return rect_transform::type_name;
    case tween_property::alpha:
      return canvas_group::type_name;
    default:
      return "transform";
  }
}

bool has_property(const scene_object& o, tween_property p) {
  switch (p) {
    case tween_property::anchored_position:
      return o.get_component<rect_transform>() != nullptr;
    case tween_property::alpha:
      return o.get_component<canvas_group>() != nullptr;
    default:
      return true;
  }
}

void apply_property(scene_object& o, tween_property p, vec3 value) {
  auto& t = o.transform();
  switch (p) {
    case tween_property::anchored_position:
      if (auto* r = o.get_component<rect_transform>()) r->set_anchored_position({value.x, value.y});
      break;
    case tween_property::alpha:
      if (auto* g = o.get_component<canvas_group>()) g->alpha = value.x;
      break;
    case tween_property::local_position:
      t.set_local_position(value);
      break;
    case tween_property::local_euler_angles:
      t.set_local_euler_angles(value);
      break;
    case tween_property::local_scale:
      t.set_local_scale(value);
      break;
  }
}

vec3 flag_transition::value_at(double progress) const {
  // At the ends the poses themselves: off + (on - off) need not give back on in floats.
  if (progress <= 0) return off;
  if (progress >= 1) return on;
  return lerp(off, on, bq::ease(ease, static_cast<float>(progress)));
}

bool advance_progress(double& progress, double target, double dt, float duration) {
  if (progress == target) return false;
  // Frame times are floats, so a sum of them may fall a hair short of the duration;
  // that hair must not cost a whole extra frame.
  constexpr double slack = 1e-6;
  double step = duration > 0 ? dt / duration : 1.0;
  if (std::fabs(target - progress) <= step + slack)
    progress = target;
  else if (step > 0)
    progress += target > progress ? step : -step;
  else
    return false;
  return true;
}

}  // namespace bq

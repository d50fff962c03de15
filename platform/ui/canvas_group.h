// Fades and disables a subtree of the UI at once: alpha multiplies down the
// hierarchy, a group that is not interactable makes every control under it
// ignore presses, and one that does not block raycasts lets points through to
// whatever lies behind (alpha 0 alone still blocks).
#pragma once

#include "platform/scene/component.h"

namespace bq {

class canvas_group : public component {
  BQ_COMPONENT(canvas_group)
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocks_raycasts = true;
  // The groups above this one have no effect on its subtree.
  bool ignore_parent_groups = false;
};

// What the enabled groups on an object and above it add up to.
struct group_effect {
  float alpha = 1;
  bool interactable = true;
  bool blocks_raycasts = true;
};
group_effect groups_at(const scene_object& o);

}  // namespace bq

/*
 * Walks from an object up to the root, folding each live, enabled group into one result.
 */
#include "platform/ui/canvas_group.h"

#include "platform/scene/scene_object.h"

namespace bq {

group_effect groups_at(const scene_object& o) {
  group_effect e;
  for (const scene_object* at = &o; at; at = at->parent()) {
    bool stop = false;
    for (auto& c : at->components()) {
      auto* g = dynamic_cast<canvas_group*>(c.get());
      if (!g || !g->life().alive() || !g->enabled) continue;
      e.alpha *= g->alpha;
      e.interactable = e.interactable && g->interactable;
      e.blocks_raycasts = e.blocks_raycasts && g->blocks_raycasts;
      stop = stop || g->ignore_parent_groups;
    }
    // Tested after the component loop, so every group on this object still counts.
    if (stop) break;
  }
  return e;
}

}  // namespace bq

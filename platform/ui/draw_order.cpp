/*
 * Groups the scene's graphics by canvas and answers queries from that cache. Each query goes
 * through refresh(), which rebuilds only when the structure version differs. Activity and sort
 * order are applied afterwards, to fresh lists.
 */
#include "platform/ui/draw_order.h"

#include <algorithm>

#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace bq {

void draw_order::refresh() const {
  if (version_ == scene_->structure_version()) return;
  version_ = scene_->structure_version();
  canvases_ = scene_->components_of<canvas>();
  groups_.clear();
  for (auto* c : canvases_) groups_.push_back({c, {}});
  // Graphics with no canvas above them join no group and so are not listed.
  for (auto* g : scene_->components_of<graphic>())
    if (auto* c = g->canvas()) {
      auto it =
          std::find_if(groups_.begin(), groups_.end(), [c](auto& gr) { return gr.owner == c; });
      it->members.push_back(g);
    }
}

const std::vector<canvas*>& draw_order::all_canvases() const {
  refresh();
  return canvases_;
}

std::vector<canvas*> draw_order::canvases() const {
  refresh();
  std::vector<canvas*> out;
  for (auto* c : canvases_)
    if (c->is_active_and_enabled()) out.push_back(c);
  // Stable, to keep ties in scene order: orders 1, 0, 1 give second, first, third.
  std::stable_sort(out.begin(), out.end(),
                   [](canvas* a, canvas* b) { return a->sort_order < b->sort_order; });
  return out;
}

std::vector<graphic*> draw_order::graphics() const {
  std::vector<graphic*> out;
  // canvases() has already refreshed groups_.
  for (auto* c : canvases())
    for (auto& gr : groups_)
      if (gr.owner == c)
        for (auto* g : gr.members)
          if (g->is_active_and_enabled()) out.push_back(g);
  return out;
}

}  // namespace bq

// The canvases and graphics of a scene in the order they are drawn: canvases by
// sort order, ties in scene order; within a canvas, graphics in scene order, so
// a later sibling draws over an earlier one and a child over its parent. A
// graphic belongs to the nearest canvas above it. The grouping is cached until
// the scene's structure changes; activity and sort orders are read each time.
#pragma once

#include <cstdint>
#include <vector>

namespace bq {

class canvas;
class graphic;
class scene;

class draw_order {
 public:
  explicit draw_order(const scene& s) : scene_(&s) {}

  // Every live canvas, active or not, in scene order.
  const std::vector<canvas*>& all_canvases() const;
  // Active and enabled canvases, back to front.
  std::vector<canvas*> canvases() const;
  // Active and enabled graphics of those canvases, back to front.
  std::vector<graphic*> graphics() const;

 private:
  struct group {
    canvas* owner;
    std::vector<graphic*> members;
  };
  void refresh() const;

  const scene* scene_;
  mutable uint64_t version_ = 0;
  mutable std::vector<canvas*> canvases_;
  mutable std::vector<group> groups_;  // one per canvas, in scene order
};

}  // namespace bq

// The rectangle of a UI element, in the common engines' terms: anchors in the
// parent's rectangle, a pivot, an anchored position and a size delta. The
// object's transform holds the position (its local position is where the pivot
// sits in the parent's space), so code that moves the transform moves the
// element on screen; the anchored position is read from and written to it
// through the parent's rectangle. Under a canvas, world space is screen pixels.
#pragma once

#include <cstdint>

#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/ui/rect.h"

namespace bq {

class rect_transform : public component {
  BQ_COMPONENT(rect_transform)
 public:
  // Where the pivot sits relative to the anchor reference point, in parent units.
  vec2 anchored_position() const;
  void set_anchored_position(vec2 p);

  // Fractions of the parent's rectangle; apart, the element stretches with it.
  vec2 anchor_min() const { return anchor_min_; }
  vec2 anchor_max() const { return anchor_max_; }
  // A fraction of the element's own rectangle.
  vec2 pivot() const { return pivot_; }
  // The size beyond the distance between the anchors.
  vec2 size_delta() const { return size_delta_; }
  // Each keeps the anchored position of this element and of every element below.
  void set_anchor_min(vec2 a);
  void set_anchor_max(vec2 a);
  void set_pivot(vec2 p);
  void set_size_delta(vec2 d);

  // The corners relative to the anchor corners: min is the lower left corner's
  // distance from the lower left anchor, max the upper right's from the upper right.
  vec2 offset_min() const;
  vec2 offset_max() const;
  void set_offset_min(vec2 o);
  void set_offset_max(vec2 o);

  // The rectangle in the element's own space, relative to the pivot.
  bq::rect rect() const;
  vec2 size() const { return rect().size(); }
  // The parent's rect_transform, if the parent object has one.
  rect_transform* parent_rect() const;
  // The world-space rectangle bounding the element: screen pixels, origin
  // bottom left, for elements under a canvas.
  bq::rect world_rect() const;
  // Where a screen point lands in the element's own space; false when the
  // element is seen edge on.
  bool screen_to_local(vec2 screen, vec2& local) const;
  bool contains_screen_point(vec2 screen) const;

 private:
  // The point the anchored position is measured from, in the parent's space.
  vec2 anchor_reference() const;
  void place(vec2 anchored);
  template <class F>
  void change_keeping_positions(F&& change);

  // rect() is asked for often (every ray cast walks the parents' rectangles), so
  // it is kept until any element's rectangle or the scene's structure changes.
  mutable bq::rect rect_;
  mutable uint64_t rect_layout_ = 0, rect_structure_ = 0;

  vec2 anchor_min_{0.5f, 0.5f};
  vec2 anchor_max_{0.5f, 0.5f};
  vec2 pivot_{0.5f, 0.5f};
  vec2 size_delta_{100, 100};
};

}  // namespace bq

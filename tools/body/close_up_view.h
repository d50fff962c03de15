// The prepared close-up of a part: how the orbit camera turns, how much the
// orthographic camera shows and where it looks, so that the part fills most of
// the screen when the user flies to it.
#pragma once

#include "platform/core/quat.h"
#include "platform/core/vec.h"

namespace bq::body {

struct box3 {
  vec3 lo, hi;
  vec3 centre() const { return (lo + hi) * 0.5f; }
  vec3 size() const { return hi - lo; }
};

struct close_up_view {
  vec3 rotation;            // orbit angles in degrees: pitch, yaw, roll
  float orthographic_size;  // half the height the camera shows, metres
  vec3 pan;                 // the point the camera looks at, body coordinates

  // The view's pan as the orbit camera holds it for a pivot at `pivot`: how
  // far the camera slides along its own right and up axes to look at `pan`.
  vec2 pan_from(vec3 pivot) const;
};

// The body-space box of a part whose mesh spans `local` and whose node sits at
// position with rotation.
box3 placed_bounds(const box3& local, vec3 position, quat rotation);

// A view from the given orbit angles framing the box with a margin.
close_up_view frame_box(const box3& body_bounds, vec3 rotation);

// A view from slightly above the front, or from the part's own side for parts
// well off the midline, framing the box with a margin.
close_up_view frame_part(const box3& body_bounds);

}  // namespace bq::body

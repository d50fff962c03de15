// The pointer of an anchored label: a dot on the part and a thin line from the
// dot to the element's pivot, where its world_anchor put it. The dot sits at
// the anchor's target plus its own world-space offset. Drawn in screen pixels with the engine's
// immediate drawing in the GUI pass, after the scene and under the UI; nothing is drawn while the
// anchor hides its element, the groups above fade it out, or the dot is behind the camera.
#pragma once

#include "platform/core/color.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"

namespace bq {

class leader_line : public component {
  BQ_COMPONENT(leader_line)
 public:
  vec3 offset;  // of the dot from the anchor's target, world units
  bq::color color = bq::color::black();
  float width = 3;       // of the line, canvas units
  float dot_radius = 8;  // canvas units; 0 draws no dot

  void on_gui();
};

}  // namespace bq

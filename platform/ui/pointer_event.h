// One pointer as the UI sees it while it routes an event: a finger, or the
// mouse (pointer id -1). Positions are screen pixels, origin bottom left.
#pragma once

#include "platform/core/vec.h"

namespace bq {

inline constexpr int mouse_pointer_id = -1;

struct pointer_event {
  int pointer_id = mouse_pointer_id;
  vec2 position;
  vec2 delta;  // since the last frame
  vec2 press_position;
};

}  // namespace bq

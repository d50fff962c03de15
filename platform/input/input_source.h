// Where a frame's input comes from: the scripted driver in tests and the runner,
// the SDL driver in the viewer (platform/backends/sdl).
//
// A backend supplies poll(): once a frame, that frame's touches with their
// phases, deltas and tap counts, the pointer and its buttons (down, held, up),
// keys, the scroll wheel and the text typed, in screen pixels with the origin
// at the bottom left.
#pragma once

#include "platform/input/input_state.h"

namespace bq {

class input_source {
 public:
  virtual ~input_source() = default;
  // Fills the state of the frame that starts at `time` (seconds since start).
  virtual void poll(input_state& state, double time) = 0;
};

}  // namespace bq

// Where a frame's input comes from: the scripted driver in tests and the runner,
// the SDL driver in the viewer.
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

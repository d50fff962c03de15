// Helpers the behaviour tests share: an engine stepped at a fixed frame time
// and the platform log read back line by line.
#pragma once

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/engine.h"

namespace bq::test {

inline constexpr double frame_time = 1.0 / 60.0;

void run_frames(engine& e, int n, double dt = frame_time);
// Runs frames until at least `seconds` of scaled time has passed.
void run_seconds(engine& e, double seconds, double dt = frame_time);
// Log lines written since the last call.
std::vector<std::string> take_log();

}  // namespace bq::test

/*
 * Steps an engine by frame count or by clock time, and hands over the log.
 */
#include "tests/support/fixture.h"

namespace bq::test {

void run_frames(engine& e, int n, double dt) {
  for (int i = 0; i < n; ++i) e.step(dt);
}

void run_seconds(engine& e, double seconds, double dt) {
  // The 1e-9 slack stops rounding in the clock from costing one extra frame.
  double until = e.clock.precise_time() + seconds - 1e-9;
  while (e.clock.precise_time() < until) e.step(dt);
}

std::vector<std::string> take_log() { return platform_log().take(); }

}  // namespace bq::test

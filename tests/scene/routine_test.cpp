/*
 * Tests the life of routines started on a component: running to the first wait, resuming by frame
 * or by scaled time, and ending when finished, stopped, or when their object is deactivated or
 * destroyed. The waiter's counters show how far a body got, and the scene's count of running
 * routines shows what is left.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "tests/support/fixture.h"

namespace bq {
namespace {

class waiter : public component {
  BQ_COMPONENT(waiter)
 public:
  routine wait_then_mark(double s) {
    // Counted before the wait, so a test can tell a started body from a finished one.
    ++steps;
    co_await wait_seconds{s};
    fired = true;
  }
  routine count_frames() {
    for (;;) {
      co_await next_frame{};
      ++frames;
    }
  }
  int steps = 0, frames = 0;
  bool fired = false;
};

struct RoutineTest : testing::Test {
  // Must stay declared before the waiter, whose initializer creates an object in this engine's
  // scene.
  engine e;
  waiter* w = e.scene().create("W").add_component<waiter>();
};

TEST_F(RoutineTest, RunsAtOnceToTheFirstWait) {
  w->start_routine("r", w->wait_then_mark(0.5));
  EXPECT_EQ(w->steps, 1);
  EXPECT_FALSE(w->fired);
}

TEST_F(RoutineTest, WaitSecondsFiresOnTheFrameItsTimeIsReached) {
  e.step(test::frame_time);
  w->start_routine("r", w->wait_then_mark(0.5));
  test::run_frames(e, 29);  // 0.483 s
  EXPECT_FALSE(w->fired);
  e.step(test::frame_time);  // 0.5 s
  EXPECT_TRUE(w->fired);
  // A routine that reaches its end is dropped from the scene's count.
  EXPECT_EQ(e.scene().running_routines(), 0u);
}

TEST_F(RoutineTest, WaitSecondsUsesScaledTime) {
  e.clock.time_scale = 0.5f;
  w->start_routine("r", w->wait_then_mark(0.5));
  // At half speed 59 frames give 59 / 60 x 0.5 = 0.492 s; the 60th reaches 0.5 s.
  test::run_frames(e, 59);
  EXPECT_FALSE(w->fired);
  e.step(test::frame_time);
  EXPECT_TRUE(w->fired);
}

TEST_F(RoutineTest, StopByNameLeavesOthersRunning) {
  w->start_routine("a", w->wait_then_mark(0.1));
  w->start_routine("b", w->count_frames());
  w->stop_routine("a");
  // Twice the 6 frames that 0.1 s takes, so the stopped routine would have fired by now.
  test::run_frames(e, 12);
  EXPECT_FALSE(w->fired);
  EXPECT_EQ(w->frames, 12);
  w->stop_all_routines();
  test::run_frames(e, 2);
  EXPECT_EQ(w->frames, 12);
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheObjectStopsItsRoutines) {
  w->start_routine("b", w->count_frames());
  test::run_frames(e, 2);
  w->object().set_active(false);
  // Reactivating does not revive the routine, so the count stays at 2.
  w->object().set_active(true);
  test::run_frames(e, 2);
  EXPECT_EQ(w->frames, 2);

  auto& other = e.scene().create("Other");
  auto* w2 = other.add_component<waiter>();
  w2->start_routine("b", w2->count_frames());
  e.scene().destroy(other);
  test::run_frames(e, 3);
  // Zero covers both routines: the one stopped by deactivation and the one whose object was
  // destroyed.
  EXPECT_EQ(e.scene().running_routines(), 0u);
}

TEST_F(RoutineTest, InactiveObjectsCannotStartRoutines) {
  w->object().set_active(false);
  w->start_routine("b", w->count_frames());
  EXPECT_EQ(e.scene().running_routines(), 0u);
}

}  // namespace
}  // namespace bq

/*
 * Checks that the taps, drags, pinches, waits, keys and scrolls queued on scripted_input come out
 * as the right touches, pointer and buttons, frame by frame. A test queues its script, then polls
 * it: frame() moves the clock on one step and refills the shared state, while play() copies each
 * frame until the script is idle, plus one more. A test that needs a finger already reported calls
 * frame() between its queued calls. The parameterized suites run one set of checks over a table of
 * cases, and the misuse suite expects a bad call to throw when it is made, not at the next poll.
 */
#include "platform/input/scripted_input.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/fixture.h"

namespace bq {
namespace {

// The cases below fix this at a sixtieth of a second: a drag of 0.25 s must take 15 steps and one
// of 1.0 s 60. The plain frame counts in the tests rest on it too, so another frame_time would
// break them.
constexpr double dt = test::frame_time;
// Coordinates here run up to 900, and floats between 512 and 1024 lie about 0.00006 apart, so this
// allows roughly one rounding step at the top of the range.
constexpr float eps = 1e-4f;

void expect_near(vec2 a, vec2 b, const std::string& what = {}) {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
}

// GoogleTest looks for a PrintTo beside the parameter's type, and without one it dumps the
// struct's raw bytes. The constraint limits this one to case structs with a name, so drag_case,
// which has none, brings its own.
template <class T>
requires requires(const T& c) { c.name; }
void PrintTo(const T& c, std::ostream* os) { *os << c.name; }

class ScriptedInput : public testing::Test {
 protected:
  // Polls the next frame as the engine does: at a fixed frame time, on a float clock.
  const input_state& frame() {
    // The time is the frame count times dt, not a running float sum, so rounding does not pile up.
    // The count goes up first, so the first poll is at dt, not at zero.
    in.poll(state, static_cast<float>(++frames * dt));
    return state;
  }
  // Every frame until the script has played out, plus the one after it.
  std::vector<input_state> play() {
    std::vector<input_state> out;
    while (!in.idle()) out.push_back(frame());
    // The extra frame shows what is left once the script is over, such as an ended touch being
    // gone.
    out.push_back(frame());
    return out;
  }

  scripted_input in{dt};
  input_state state;
  int frames = 0;
};

// The tap count of every touch that began, in order.
std::vector<int> began_tap_counts(const std::vector<input_state>& frames) {
  std::vector<int> counts;
  for (auto& f : frames)
    for (auto& t : f.touches)
      if (t.phase == touch_phase::began) counts.push_back(t.tap_count);
  return counts;
}

TEST_F(ScriptedInput, TapIsABeganFrameThenAnEndedFrameInPlace) {
  in.tap({120, 340});
  auto f = play();
  ASSERT_EQ(f.size(), 3u);
  ASSERT_EQ(f[0].touches.size(), 1u);
  const touch& down = f[0].touches[0];
  EXPECT_EQ(down.phase, touch_phase::began);
  EXPECT_EQ(down.finger_id, 0);
  EXPECT_EQ(down.position, (vec2{120, 340}));
  EXPECT_EQ(down.delta_position, vec2{});
  EXPECT_EQ(down.delta_time, 0);
  EXPECT_EQ(down.tap_count, 1);

  ASSERT_EQ(f[1].touches.size(), 1u);
  const touch& up = f[1].touches[0];
  EXPECT_EQ(up.phase, touch_phase::ended);
  EXPECT_EQ(up.position, (vec2{120, 340}));
  EXPECT_EQ(up.delta_position, vec2{});
  // The difference of two float times, each a rounded multiple of dt, so it cannot be compared
  // exactly.
  EXPECT_NEAR(up.delta_time, dt, 1e-6);

  // An ended touch is gone the frame after.
  EXPECT_TRUE(f[2].touches.empty());
}

struct drag_case {
  double seconds;
  int steps;
};
void PrintTo(const drag_case& c, std::ostream* os) { *os << c.seconds << " s"; }

class DragSteps : public ScriptedInput, public testing::WithParamInterface<drag_case> {};

TEST_P(DragSteps, MovesInEqualStepsAndEndsWhereItStopped) {
  // Values where from + (to - from) misses `to` in float: the last step must land on it.
  const vec2 from{100.1f, 200.3f}, to{400.7f, 50.9f};
  in.drag(from, to, GetParam().seconds);
  const int n = GetParam().steps;
  auto f = play();
  // One frame for the down, n for the moves, one for the up and one after: 18 for the drag of 0.25
  // s. The assert stops the test on a wrong count, because the indexing below is unchecked.
  ASSERT_EQ(f.size(), static_cast<size_t>(n + 3));

  EXPECT_EQ(f[0].touches.at(0).phase, touch_phase::began);
  EXPECT_EQ(f[0].touches.at(0).position, from);
  const vec2 step = (to - from) / static_cast<float>(n);
  for (int i = 1; i <= n; ++i) {
    std::string at = "step " + std::to_string(i);
    ASSERT_EQ(f[i].touches.size(), 1u) << at;
    const touch& t = f[i].touches[0];
    EXPECT_EQ(t.phase, touch_phase::moved) << at;
    expect_near(t.position, from + step * static_cast<float>(i), at);
    expect_near(t.delta_position, step, at);
    EXPECT_NEAR(t.delta_time, dt, 1e-6) << at;
  }
  EXPECT_EQ(f[n].touches[0].position, to);
  // The up is a frame of its own after the last move, so it repeats the end position and has no
  // movement.
  const touch& up = f[n + 1].touches.at(0);
  EXPECT_EQ(up.phase, touch_phase::ended);
  EXPECT_EQ(up.position, to);
  EXPECT_EQ(up.delta_position, vec2{});
  EXPECT_TRUE(f[n + 2].touches.empty());
}

INSTANTIATE_TEST_SUITE_P(Durations, DragSteps,
                         testing::Values(drag_case{0.25, 15}, drag_case{1.0, 60},
                                         // Shorter than a frame still moves, in one step.
                                         drag_case{0.001, 1}, drag_case{0, 1}));

struct two_finger_case {
  const char* name;
  std::function<void(scripted_input&)> play;
  // Both fingers are due at the midpoint's height, half the spread to its left and right.
  // PinchApart starts with them at x 450 and 550, y 900.
  vec2 start_midpoint, end_midpoint;
  float start_spread, end_spread;  // distance between the fingers
  int steps;
};

class TwoFingers : public ScriptedInput, public testing::WithParamInterface<two_finger_case> {};

TEST_P(TwoFingers, FingersStayLevelAndMoveAsTheGestureSays) {
  const auto& c = GetParam();
  c.play(in);
  auto f = play();
  ASSERT_EQ(f.size(), static_cast<size_t>(c.steps + 3));
  for (int i = 0; i <= c.steps + 1; ++i) {
    std::string at = "frame " + std::to_string(i);
    ASSERT_EQ(f[i].touches.size(), 2u) << at;
    const touch &a = f[i].touches[0], &b = f[i].touches[1];
    EXPECT_EQ(a.finger_id, 0) << at;
    EXPECT_EQ(b.finger_id, 1) << at;
    EXPECT_EQ(a.phase, b.phase) << at;
    EXPECT_EQ(a.position.y, b.position.y) << at;
    EXPECT_LT(a.position.x, b.position.x) << at;
    // The share of the way done. min keeps it at 1 for the up frame, one past the last step: in
    // PinchApart, frame 15 of 30 gives 0.5 and a spread of 250, while frames 30 and 31 both give
    // 400.
    float k = static_cast<float>(std::min(i, c.steps)) / static_cast<float>(c.steps);
    expect_near((a.position + b.position) * 0.5f,
                c.start_midpoint + (c.end_midpoint - c.start_midpoint) * k, at);
    EXPECT_NEAR(b.position.x - a.position.x, c.start_spread + (c.end_spread - c.start_spread) * k,
                eps)
        << at;
  }
  EXPECT_EQ(f[0].touches[0].phase, touch_phase::began);
  EXPECT_EQ(f[1].touches[0].phase, touch_phase::moved);
  EXPECT_EQ(f[c.steps + 1].touches[0].phase, touch_phase::ended);
  EXPECT_TRUE(f[c.steps + 2].touches.empty());
  // Each finger moves by the same amount every frame.
  vec2 step_a = f[1].touches[0].delta_position, step_b = f[1].touches[1].delta_position;
  // Frame 1 is the first move and the yardstick for the rest. In Pan both fingers go (10, -50)
  // each time; in PinchApart the left one goes -5 and the right one 5 on x.
  for (int i = 2; i <= c.steps; ++i) {
    expect_near(f[i].touches[0].delta_position, step_a);
    expect_near(f[i].touches[1].delta_position, step_b);
  }
}

INSTANTIATE_TEST_SUITE_P(Gestures, TwoFingers,
                         testing::Values(two_finger_case{"PinchApart",
                                                         [](scripted_input& in) {
                                                           in.pinch({500, 900}, 100, 400, 0.5);
                                                         },
                                                         {500, 900},
                                                         {500, 900},
                                                         100,
                                                         400,
                                                         30},
                                         two_finger_case{"PinchTogether",
                                                         [](scripted_input& in) {
                                                           in.pinch({300, 600}, 500, 60, 0.2);
                                                         },
                                                         {300, 600},
                                                         {300, 600},
                                                         500,
                                                         60,
                                                         12},
                                         two_finger_case{
                                             "Pan",
                                             [](scripted_input& in) {
                                               in.pan2({200, 800}, {260, 500}, 0.1, 150);
                                             },
                                             {200, 800},
                                             {260, 500},
                                             150,
                                             150,
                                             6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptedInput, DoubleTapDownsAreTheGapApartAndCountUp) {
  // With no gap given the default applies, which the frame numbers below put at 12 frames, or 0.2
  // s, from down to down.
  in.double_tap({50, 60});
  auto f = play();
  ASSERT_EQ(f.size(), 15u);  // 12 frames between the two downs, an up, the frame after
  std::vector<int> began_frames;
  for (size_t i = 0; i < f.size(); ++i)
    if (!f[i].touches.empty() && f[i].touches[0].phase == touch_phase::began)
      began_frames.push_back(static_cast<int>(i));
  EXPECT_EQ(began_frames, (std::vector<int>{0, 12}));
  EXPECT_EQ(f[1].touches.at(0).phase, touch_phase::ended);
  EXPECT_TRUE(f[2].touches.empty());
  EXPECT_EQ(f[13].touches.at(0).phase, touch_phase::ended);
  EXPECT_EQ(began_tap_counts(f), (std::vector<int>{1, 2}));
}

TEST_F(ScriptedInput, DoubleTapWithATooShortGapStillLiftsBetweenTaps) {
  // A gap of zero would put both downs in one frame, so it is stretched to two frames: down in 0,
  // up in 1, down in 2.
  in.double_tap({50, 60}, 0);
  auto f = play();
  ASSERT_EQ(f.size(), 5u);
  EXPECT_EQ(f[0].touches.at(0).phase, touch_phase::began);
  EXPECT_EQ(f[1].touches.at(0).phase, touch_phase::ended);
  ASSERT_EQ(f[2].touches.size(), 1u);
  EXPECT_EQ(f[2].touches[0].phase, touch_phase::began);
  EXPECT_EQ(f[2].touches[0].tap_count, 2);
}

struct tap_count_case {
  const char* name;
  std::function<void(scripted_input&)> play;
  std::vector<int> counts;
};

class TapCounts : public ScriptedInput, public testing::WithParamInterface<tap_count_case> {};

TEST_P(TapCounts, RiseOnlyForQuickTapsInTheSamePlace) {
  GetParam().play(in);
  EXPECT_EQ(began_tap_counts(play()), GetParam().counts);
}

// After tap() and wait(w), the next down comes w + one frame after the up.
INSTANTIATE_TEST_SUITE_P(
    Sequences, TapCounts,
    testing::Values(tap_count_case{"QuickTapsInPlace",
                                   [](scripted_input& in) {
                                     for (int i = 0; i < 4; ++i) in.tap({200, 200});
                                   },
                                   {1, 2, 3, 4}},
                    tap_count_case{"GapOfExactlyTheWindow",
                                   [](scripted_input& in) {
                                     in.tap({200, 200});
                                     // 17 frames of waiting and one more make 18, or 0.3 s, which
                                     // still counts as quick.
                                     in.wait(17 * dt);
                                     in.tap({200, 200});
                                   },
                                   {1, 2}},
                    tap_count_case{"GapJustOverTheWindow",
                                   [](scripted_input& in) {
                                     in.tap({200, 200});
                                     // One frame longer, 19 in all or about 0.317 s, and the count
                                     // starts over.
                                     in.wait(18 * dt);
                                     in.tap({200, 200});
                                   },
                                   {1, 1}},
                    tap_count_case{"WithinTheRadius",
                                   [](scripted_input& in) {
                                     in.tap({200, 200});
                                     in.tap({230, 200});
                                     // This is 30 from the second tap but about 42 from the first,
                                     // so distance is taken from the last tap, not from where the
                                     // chain began.
                                     in.tap({230, 170});
                                   },
                                   {1, 2, 3}},
                    tap_count_case{"OutsideTheRadius",
                                   [](scripted_input& in) {
                                     in.tap({200, 200});
                                     // 21 across and 22 down is about 30.4 in a straight line.
                                     // Each axis alone is under 30, so a check per axis would let
                                     // this pass.
                                     in.tap({221, 222});
                                   },
                                   {1, 1}},
                    tap_count_case{"SlowTapRestartsTheChain",
                                   [](scripted_input& in) {
                                     in.tap({200, 200});
                                     in.tap({200, 200});
                                     // Half a second is past the window, so the third tap counts
                                     // as 1, and the fourth builds on that one instead of the
                                     // first two.
                                     in.wait(0.5);
                                     in.tap({200, 200});
                                     in.tap({200, 200});
                                   },
                                   {1, 2, 1, 2}},
                    tap_count_case{"ADragIsNoTap",
                                   [](scripted_input& in) {
                                     // A move of 100 is too far for a tap. The next tap is quick
                                     // and at the drag's end, so its count of 1 comes from the
                                     // drag alone.
                                     in.drag({100, 200}, {200, 200}, 0.05);
                                     in.tap({200, 200});
                                   },
                                   {1, 1}},
                    tap_count_case{"AWiggleWithinTheRadiusIsATap",
                                   [](scripted_input& in) {
                                     // The finger moves by 20, within the 30 allowed, so the touch
                                     // still counts as a tap and the next one follows on from it.
                                     in.drag({200, 200}, {220, 200}, 0.05);
                                     in.tap({220, 200});
                                   },
                                   {1, 2}},
                    // Queued at once, these play a frame apart: a finger changes once a frame.
                    tap_count_case{"ACanceledTouchBreaksTheChain",
                                   [](scripted_input& in) {
                                     in.finger_down(0, {200, 200});
                                     in.finger_up(0);
                                     in.finger_down(0, {200, 200});
                                     // The canceled touch had itself counted as 2, but it never
                                     // became a tap, so the next down begins again at 1.
                                     in.finger_cancel(0);
                                     in.finger_down(0, {200, 200});
                                   },
                                   {1, 2, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptedInput, CanceledTouchIsReportedOnceAndReleasesTheButton) {
  in.finger_down(3, {10, 20});
  frame();
  in.finger_cancel(3);
  frame();
  ASSERT_EQ(state.touches.size(), 1u);
  EXPECT_EQ(state.touches[0].phase, touch_phase::canceled);
  EXPECT_EQ(state.touches[0].finger_id, 3);
  // A cancel frees the button as an up does, and button_up lasts just this frame.
  EXPECT_TRUE(state.button_up[0]);
  EXPECT_FALSE(state.button_held[0]);
  frame();
  EXPECT_TRUE(state.touches.empty());
  EXPECT_FALSE(state.button_up[0]);
}

TEST_F(ScriptedInput, DeltaTimeIsTheTimeSinceTheTouchLastChanged) {
  in.finger_down(0, {0, 0});
  EXPECT_EQ(frame().touches.at(0).delta_time, 0);
  in.finger_move(0, {10, 0});
  EXPECT_NEAR(frame().touches.at(0).delta_time, dt, 1e-6);
  // Holding still is not a change, so the time keeps growing from the last move: dt, then 2 dt,
  // then 3 dt.
  for (int held = 1; held <= 3; ++held) {
    const touch& t = frame().touches.at(0);
    EXPECT_EQ(t.phase, touch_phase::stationary);
    EXPECT_EQ(t.delta_position, vec2{});
    EXPECT_NEAR(t.delta_time, held * dt, 1e-6);
  }
  in.finger_move(0, {10, 5});
  const touch& t = frame().touches.at(0);
  EXPECT_EQ(t.phase, touch_phase::moved);
  EXPECT_EQ(t.delta_position, (vec2{0, 5}));
  // Three held frames plus this one since the move to (10, 0).
  EXPECT_NEAR(t.delta_time, 4 * dt, 1e-6);
}

TEST_F(ScriptedInput, AFingerChangesOnceAFrame) {
  // Down and up before one poll: a phone still shows the touch for a frame.
  in.finger_down(0, {5, 5});
  in.finger_up(0);
  EXPECT_EQ(frame().touches.at(0).phase, touch_phase::began);
  EXPECT_EQ(frame().touches.at(0).phase, touch_phase::ended);

  // Two moves within a frame arrive as one, measured from the last reported position.
  in.finger_down(1, {0, 0});
  frame();
  in.finger_move(1, {10, 0});
  in.finger_move(1, {10, 30});
  in.finger_up(1);
  const touch& moved = frame().touches.at(0);
  EXPECT_EQ(moved.phase, touch_phase::moved);
  EXPECT_EQ(moved.position, (vec2{10, 30}));
  EXPECT_EQ(moved.delta_position, (vec2{10, 30}));
  EXPECT_EQ(frame().touches.at(0).phase, touch_phase::ended);
  // Idle as soon as the up has been reported, though its touch is still in state; that is why
  // play() polls once more.
  EXPECT_TRUE(in.idle());

  // Moving back to where it was reported is no movement.
  in.finger_down(2, {0, 0});
  frame();
  // The moves merge before they are compared with the reported position, so the trip to (40, 0)
  // does not show.
  in.finger_move(2, {40, 0});
  in.finger_move(2, {0, 0});
  EXPECT_EQ(frame().touches.at(0).phase, touch_phase::stationary);
}

TEST_F(ScriptedInput, ManualFingersKeepTheirOrderAndGesturesTakeFreeIds) {
  in.finger_down(0, {10, 10});
  in.finger_down(2, {20, 20});
  frame();
  // Ids 0 and 2 are held by hand, so the tap takes 1, the lowest one free.
  in.tap({300, 300});
  frame();
  ASSERT_EQ(state.touches.size(), 3u);
  EXPECT_EQ(state.touches[0].finger_id, 0);
  EXPECT_EQ(state.touches[1].finger_id, 2);
  // Touches stand in the order they went down, not by id, so the tap's finger comes last although
  // 1 is below 2.
  EXPECT_EQ(state.touches[2].finger_id, 1);
  EXPECT_EQ(state.touches[2].phase, touch_phase::began);
  EXPECT_EQ(state.touches[0].phase, touch_phase::stationary);
  // The pointer stays with the first finger.
  EXPECT_EQ(state.pointer_position, (vec2{10, 10}));
  // The tap's down does not press the button, which belongs to the first finger and was pressed a
  // frame ago.
  EXPECT_FALSE(state.button_down[0]);
}

TEST_F(ScriptedInput, PointerFollowsTheFirstTouch) {
  in.drag({100, 100}, {160, 100}, 2 * dt);
  in.wait(dt);
  auto f = play();
  ASSERT_EQ(f.size(), 6u);  // began, 2 moves, ended, idle, after
  struct expected {
    vec2 pointer;
    bool present, down, held, up;
  };
  // One row a frame. When the touch ends the button is up and no longer held, yet the pointer is
  // still present; it goes a frame later and keeps its last position.
  const expected want[] = {
      {{100, 100}, true, true, true, false},    {{130, 100}, true, false, true, false},
      {{160, 100}, true, false, true, false},   {{160, 100}, true, false, false, true},
      {{160, 100}, false, false, false, false}, {{160, 100}, false, false, false, false},
  };
  for (size_t i = 0; i < f.size(); ++i) {
    std::string at = "frame " + std::to_string(i);
    expect_near(f[i].pointer_position, want[i].pointer, at);
    EXPECT_EQ(f[i].pointer_present, want[i].present) << at;
    EXPECT_EQ(f[i].button_down[0], want[i].down) << at;
    EXPECT_EQ(f[i].button_held[0], want[i].held) << at;
    EXPECT_EQ(f[i].button_up[0], want[i].up) << at;
    EXPECT_EQ(f[i].button("Fire1"), want[i].held) << at;
    EXPECT_EQ(f[i].button_pressed("Fire1"), want[i].down) << at;
    EXPECT_FALSE(f[i].button_held[1] || f[i].button_held[2]) << at;
  }
}

TEST_F(ScriptedInput, WhenTheFirstFingerLiftsTheNextOnePressesAnew) {
  in.finger_down(0, {10, 10});
  in.finger_down(1, {90, 90});
  frame();
  in.finger_up(0);
  frame();
  EXPECT_TRUE(state.button_up[0]);
  EXPECT_FALSE(state.button_held[0]);
  EXPECT_EQ(state.pointer_position, (vec2{10, 10}));
  frame();
  ASSERT_EQ(state.touches.size(), 1u);
  // Finger 1 has been down since the first frame, but the button reports a fresh press when the
  // pointer passes to it, one frame after the release.
  EXPECT_TRUE(state.button_down[0]);
  EXPECT_TRUE(state.button_held[0]);
  EXPECT_EQ(state.pointer_position, (vec2{90, 90}));
}

TEST_F(ScriptedInput, KeysAndWheelLastOneFrame) {
  in.press_key(key::escape);
  in.press_key(key::escape);
  in.press_key(key::left_control);
  in.scroll(1.5f);
  // Scrolls within a frame add up: 1.5 - 0.5 = 1.0.
  in.scroll(-0.5f);
  EXPECT_FALSE(in.idle());
  frame();
  EXPECT_EQ(state.keys_down, (std::vector<key>{key::escape, key::left_control}));
  EXPECT_TRUE(state.key_down(key::escape));
  EXPECT_TRUE(state.key_held(key::escape));
  EXPECT_FLOAT_EQ(state.axis("Mouse ScrollWheel"), 1.0f);
  EXPECT_TRUE(in.idle());
  frame();
  EXPECT_TRUE(state.keys_down.empty());
  EXPECT_FALSE(state.key_held(key::escape));
  EXPECT_EQ(state.axis("Mouse ScrollWheel"), 0);
}

TEST_F(ScriptedInput, WaitPlaysEmptyFrames) {
  in.wait(0.1);
  in.tap({1, 1});
  int empty = 0;
  while (frame().touches.empty()) ++empty;
  // 0.1 s at sixty frames a second is 6. The seventh poll shows the tap's down, which ends the
  // loop.
  EXPECT_EQ(empty, 6);
  EXPECT_TRUE(state.touch_supported);
}

struct misuse_case {
  const char* name;
  std::function<void(scripted_input&)> script;
};

class Misuse : public testing::TestWithParam<misuse_case> {};

TEST_P(Misuse, ThrowsWhereTheScriptGoesWrong) {
  scripted_input in;
  input_state s;
  in.finger_down(0, {1, 1});
  in.tap({5, 5});
  in.poll(s, dt);  // the tap's finger takes id 1
  // No poll follows, so the throw must come from the call itself. EXPECT_THROW also accepts types
  // derived from logic_error.
  EXPECT_THROW(GetParam().script(in), std::logic_error);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, Misuse,
    testing::Values(misuse_case{"DownTwice",
                                [](scripted_input& in) {
                                  in.finger_down(0, {2, 2});
                                }},
                    misuse_case{"DownOnAGestureFinger",
                                [](scripted_input& in) {
                                  // An id in use by a gesture is closed to manual calls, here and
                                  // in the gesture finger's move case below.
                                  in.finger_down(1, {2, 2});
                                }},
                    misuse_case{"MoveUnknown",
                                [](scripted_input& in) {
                                  in.finger_move(7, {2, 2});
                                }},
                    misuse_case{"MoveAGestureFinger",
                                [](scripted_input& in) {
                                  in.finger_move(1, {2, 2});
                                }},
                    misuse_case{"UpUnknown", [](scripted_input& in) { in.finger_up(7); }},
                    misuse_case{"UpTwice",
                                [](scripted_input& in) {
                                  in.finger_up(0);
                                  // The first up is still queued, yet the finger already counts as
                                  // lifted for the calls that follow.
                                  in.finger_up(0);
                                }},
                    misuse_case{"MoveAfterUp",
                                [](scripted_input& in) {
                                  in.finger_up(0);
                                  in.finger_move(0, {3, 3});
                                }},
                    misuse_case{"CancelUnknown", [](scripted_input& in) { in.finger_cancel(7); }},
                    misuse_case{"ZeroFrameTime", [](scripted_input&) { scripted_input bad(0); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bq

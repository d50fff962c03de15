/*
 * Feeds the orbit camera scripted touches and checks the angles, rig pose, zoom size and pan
 * position it holds some frames later. Input queued on `in` takes effect only as frames are
 * stepped, by `e.step`, `play()` or the run helpers, so checks follow those calls. Tests on the
 * fixture begin after the start hooks have run; the tables build a new rig for each row so that no
 * velocity or angle carries over. Many expected values are worked out from the frame length, since
 * gain, damping and easing are applied once per frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/mathf.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/navigation/rig_scene.h"

namespace bq {
namespace {

using test::frame_time;

class OrbitCam : public testing::Test, public test::rig_scene {
 protected:
  // Start overwrites the angles with the rig's and the zoom bounds with 0.7 and 18. Running it
  // here lets the values a test sets in its body stand.
  OrbitCam() { e.step(frame_time); }  // start hooks
};

TEST_F(OrbitCam, StartTakesTheAnglesOfTheRigAndTheZoomBoundsInUse) {
  // The fixture's own rig has already started, so a second one is needed to set values that the
  // start hook will see.
  test::rig_scene fresh;
  // The pitch must come back as -10, not as the equal angle 350, because the pitch limits compare
  // signed numbers.
  fresh.rig->transform().set_rotation(quat::euler(-10, 30, 0));
  // 2 and 4 differ from 0.7 and 18 on purpose: the check shows that start replaces them, while
  // yMinLimit is copied to storedLimit.
  fresh.orbit().zoomOutMin = 2;
  fresh.orbit().zoomOutMax = 4;
  fresh.orbit().yMinLimit = -15;
  fresh.e.step(frame_time);
  EXPECT_NEAR(fresh.orbit().rotationXAxis, -10, 1e-3);
  EXPECT_NEAR(fresh.orbit().rotationYAxis, 30, 1e-3);
  EXPECT_FLOAT_EQ(fresh.orbit().zoomOutMin, 0.7f);
  EXPECT_FLOAT_EQ(fresh.orbit().zoomOutMax, 18);
  EXPECT_FLOAT_EQ(fresh.orbit().storedLimit, -15);
  EXPECT_EQ(fresh.orbit().targetPanCam.get(), fresh.eye);
  EXPECT_EQ(fresh.orbit().lerpDistance, fresh.orbit().distance);
}

TEST_F(OrbitCam, OneFrameOfDragAddsTheGainAndCoastsAfterRelease) {
  in.finger_down(0, middle());
  e.step(frame_time);
  in.finger_move(0, middle() + vec2{10, 0});
  e.step(frame_time);
  float dt = static_cast<float>(frame_time);
  // Degrees turned by 10 pixels in one frame. With frames of 1/60 s the fraction is 0.943, so the
  // gain is about 0.943 degrees.
  float gain = 10 * 10 * (dt / (dt + 0.001f)) * 0.01f;
  EXPECT_NEAR(orbit().rotationYAxis, gain, 1e-4);
  // The yaw received the whole gain while the velocity is already reduced, so damping comes after
  // the turn within a frame.
  EXPECT_NEAR(orbit().velocityX, gain * (1 - dt * 2), 1e-4);
  EXPECT_FLOAT_EQ(orbit().rotationXAxis, 0);
  EXPECT_NEAR(rig->transform().euler_angles().y, gain, 1e-3);

  in.finger_up(0);
  float yaw = orbit().rotationYAxis, velocity = orbit().velocityX;
  test::run_frames(e, 10);
  // Each frame adds the velocity, then takes 2 * dt of it away. At 1/60 s ten frames add about 8.6
  // times the starting velocity, well past the 5 asked for.
  EXPECT_GT(orbit().rotationYAxis, yaw + velocity * 5);  // still turning after release
  EXPECT_NEAR(orbit().velocityX, velocity * std::pow(1 - dt * 2, 10.0f), 1e-4);
  test::run_seconds(e, 5);
  EXPECT_LT(std::fabs(orbit().velocityX), velocity * 1e-3f);
}

TEST_F(OrbitCam, AxisLocksIgnoreTheirDirection) {
  // The lock names the axis turned about: with limitToXAxis only the pitch follows the finger, and
  // an upward drag lowers it.
  orbit().limitToXAxis = true;
  in.drag(middle(), middle() + vec2{100, 100}, 0.2);
  play();
  EXPECT_FLOAT_EQ(orbit().rotationYAxis, 0);
  EXPECT_LT(orbit().rotationXAxis, 0);
  orbit().limitToXAxis = false;
  orbit().limitToYAxis = true;
  float pitch = orbit().rotationXAxis;
  // Coasting left from the first drag is cleared, so a change of pitch could come only from the
  // second drag.
  orbit().velocityY = 0;
  in.drag(middle(), middle() + vec2{100, 100}, 0.2);
  play();
  EXPECT_GT(orbit().rotationYAxis, 0);
  EXPECT_FLOAT_EQ(orbit().rotationXAxis, pitch);
}

struct limit_case {
  const char* name;
  float y_min, y_max, x_min, x_max;
  vec2 drag;  // pixels, repeated until the angles stop at their bound
  float pitch, yaw;
  bool pitch_free, yaw_free;  // no bound: past the default's
};

TEST(OrbitLimits, ClampPitchAndYawAndZeroPairsMeanUnlimited) {
  const limit_case cases[] = {
      {"pitch down to the lower bound", -20, 80, -360, 360, {0, 400}, -20, 0, false, false},
      {"pitch up to the upper bound", -20, 80, -360, 360, {0, -400}, 80, 0, false, false},
      {"yaw one turn right", -20, 80, -360, 360, {400, 0}, 0, 360, false, false},
      {"yaw one turn left", -20, 80, -360, 360, {-400, 0}, 0, -360, false, false},
      {"own bounds", -5, 10, -30, 45, {400, -400}, 10, 45, false, false},
      {"pitch unlimited", 0, 0, -360, 360, {0, -400}, 0, 0, true, false},
      {"yaw unlimited", -20, 80, 0, 0, {400, 0}, 0, 0, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::rig_scene r;
    r.orbit().yMinLimit = c.y_min;
    r.orbit().yMaxLimit = c.y_max;
    r.orbit().xMinLimit = c.x_min;
    r.orbit().xMaxLimit = c.x_max;
    r.orbit().EnableGroundHovering = false;
    // The limits are set before this frame because start reads yMinLimit into storedLimit.
    r.e.step(frame_time);
    // Centres the path on the screen: a drag of {0, 400} runs from y = 280 to y = 680, inside the
    // 960 pixels.
    vec2 from = r.middle() - c.drag * 0.5f;
    for (int i = 0; i < 6; ++i) r.in.drag(from, from + c.drag, 0.3);
    r.play();
    // The wait lets the coasting push on against the bound, so an angle that crept past it after
    // the release would show.
    test::run_seconds(r.e, 3);
    // If the pair 0, 0 were taken as real bounds the pitch would stay at 0. Passing 80, the upper
    // bound of the other rows, proves that it lifts the limit.
    if (c.pitch_free)
      EXPECT_GT(r.orbit().rotationXAxis, 80);
    else
      EXPECT_NEAR(r.orbit().rotationXAxis, c.pitch, 1e-3);
    if (c.yaw_free)
      EXPECT_GT(r.orbit().rotationYAxis, 360);
    else
      EXPECT_NEAR(r.orbit().rotationYAxis, c.yaw, 1e-3);
  }
}

TEST_F(OrbitCam, PlacesTheRigAtTheEasedDistanceLookingAtTheTarget) {
  target->transform().set_position({1, 2, 3});
  orbit().rotationXAxis = 30;
  orbit().rotationYAxis = 45;
  orbit().xOffset = 0.5f;
  orbit().yOffset = -1;
  e.step(frame_time);
  quat q = quat::euler(30, 45, 0);
  // The offsets are added along the world axes, not turned by q: target (1, 2, 3) plus offset
  // (0.5, -1) gives the centre (1.5, 1, 3), and the rig sits 5 behind it.
  vec3 expected = q * vec3{0, 0, -5} + vec3{1.5f, 1, 3};
  EXPECT_NEAR(distance(rig->transform().position(), expected), 0, 1e-4);
  EXPECT_NEAR(angle(rig->transform().rotation(), q), 0, 1e-2);

  orbit().distance = 10;
  e.step(frame_time);
  float dt = static_cast<float>(frame_time);
  // Each frame closes 2 * dt of the remaining gap. From 5 towards 10 at 1/60 s, the first frame
  // gives about 5.167.
  EXPECT_NEAR(orbit().lerpDistance, 5 + 5 * 2 * dt, 1e-4);
  test::run_seconds(e, 6);
  EXPECT_NEAR(orbit().lerpDistance, 10, 1e-3);
  vec3 from_target = rig->transform().position() - vec3{1.5f, 1, 3};
  EXPECT_NEAR(from_target.length(), 10, 1e-3);
}

TEST_F(OrbitCam, WithoutATargetNothingMoves) {
  orbit().target = nullptr;
  rig->transform().set_position({0, 0, -7});
  in.drag(middle(), middle() + vec2{200, 50}, 0.3);
  in.pinch(middle(), 100, 400, 0.3);
  play();
  EXPECT_EQ(rig->transform().position(), (vec3{0, 0, -7}));
  EXPECT_EQ(rig->transform().rotation(), quat::identity());
  EXPECT_FLOAT_EQ(cam().orthographic_size, 5);
  // The yaw is checked besides the pose: an angle gathered without a target would turn the rig as
  // soon as one is set.
  EXPECT_FLOAT_EQ(orbit().rotationYAxis, 0);
}

struct pinch_case {
  const char* name;
  float size_before;
  float spread_from, spread_to;
  float size_after;
};

// The size changes by 0.02 for each pixel of spread. From 5, opening by 400 px would give -3 and
// is held at 0.7; from 15, closing by 400 px would give 23 and is held at 18.
TEST(OrbitPinch, ChangesTheOrthographicSizeWithinItsBounds) {
  const pinch_case cases[] = {
      {"spreading 100 px zooms in by 2", 5, 200, 300, 3},
      {"closing 100 px zooms out by 2", 5, 300, 200, 7},
      {"stops at 0.7", 5, 100, 500, 0.7f},
      {"stops at 18, not at the content's 15", 15, 500, 100, 18},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::rig_scene r;
    r.cam().orthographic_size = c.size_before;
    r.e.step(frame_time);
    r.in.pinch(r.middle(), c.spread_from, c.spread_to, 0.5);
    r.play();
    EXPECT_NEAR(r.cam().orthographic_size, c.size_after, 1e-3);
  }
}

TEST_F(OrbitCam, OneFingerStillAndOneMovingIsAPanNotAPinch) {
  in.finger_down(0, {170, 480});
  in.finger_down(1, {370, 480});
  e.step(frame_time);
  // The spread grows from 200 to 300 px, which as a pinch would zoom from 5 to 3. With one finger
  // at rest it must raise velmopan in each frame and leave the size alone.
  for (int i = 1; i <= 10; ++i) {
    in.finger_move(1, {370.0f + 10 * i, 480});
    e.step(frame_time);
    EXPECT_TRUE(orbit().velmopan);
  }
  EXPECT_FLOAT_EQ(cam().orthographic_size, 5);
}

TEST_F(OrbitCam, PinchZoomsEvenWhileAViewChangeHoldsTheCamera) {
  // A view change clears useable while it runs; here it is cleared by hand, to show that the flag
  // holds back panning and not the pinch.
  orbit().useable = false;
  in.pinch(middle(), 200, 300, 0.3);
  play();
  EXPECT_NEAR(cam().orthographic_size, 3, 1e-3);
}

struct pan_case {
  const char* name;
  bool enable_panning, useable;
  int32_t pan_key;
  bool pans;
};

TEST(OrbitPan, TwoFingersMoveThePannedCameraAgainstTheFingers) {
  const pan_case cases[] = {
      {"panning on", true, true, 0, true},
      {"panning off", false, true, 0, false},
      {"during a view change", true, false, 0, false},
      {"one-finger pan key", true, true, 323, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::rig_scene r;
    r.orbit().enablePanning = c.enable_panning;
    r.orbit().useable = c.useable;
    r.orbit().panKey = c.pan_key;
    r.e.step(frame_time);
    r.in.pan2(r.middle(), r.middle() + vec2{200, 120}, 0.3);
    r.play();
    // Time for the camera's local position to come to rest at tempPanPosition, which it is
    // compared with below.
    test::run_seconds(r.e, 3);
    vec3 p = r.eye->transform().local_position();
    if (c.pans) {
      EXPECT_GT(r.orbit().velocityPanX, 0);
      EXPECT_GT(r.orbit().velocityPanY, 0);
      EXPECT_LT(p.x, -0.1f);
      EXPECT_LT(p.y, -0.05f);
      EXPECT_NEAR(p.x, r.orbit().tempPanPosition.x, 1e-3);
      // The pan position is the negated velocity times distance / 10, with the distance at 5: a
      // velocity of 0.4 gives -0.2. ResetValues relies on the inverse of this.
      EXPECT_NEAR(r.orbit().tempPanPosition.x, -r.orbit().velocityPanX * 5 / 10, 1e-5);
    } else {
      EXPECT_FLOAT_EQ(r.orbit().velocityPanX, 0);
      EXPECT_EQ(p, vec3{});
    }
  }
}

TEST_F(OrbitCam, OneFingerPansWithThePanKey) {
  orbit().enablePanning = true;
  // velmopan is set by hand along with the key. The key alone is not a general switch for panning:
  // in the table above, two fingers with 323 pan nothing.
  orbit().velmopan = true;
  orbit().panKey = 323;
  in.drag(middle(), middle() + vec2{-80, 0}, 0.3);
  play();
  EXPECT_LT(orbit().velocityPanX, 0);
  EXPECT_GT(orbit().tempPanPosition.x, 0);
}

TEST_F(OrbitCam, PanLimitsClampThePannedCamera) {
  orbit().enablePanning = true;
  orbit().LimitPan = true;
  // The fingers move right and up, so the camera goes left and down and the first number of each
  // pair is the one that stops it.
  orbit().PanLimitsLeftRight = {-0.2f, 0.2f};
  orbit().PanLimitsUpDown = {-0.1f, 0.1f};
  in.pan2(middle(), middle() + vec2{300, 300}, 0.3);
  play();
  test::run_seconds(e, 2);
  vec3 p = eye->transform().local_position();
  EXPECT_FLOAT_EQ(p.x, -0.2f);
  EXPECT_FLOAT_EQ(p.y, -0.1f);
}

TEST_F(OrbitCam, WithUiBlockingAFingerOverAButtonTurnsNothingButStillPinches) {
  auto& ui = e.scene().create("Canvas");
  ui.add_component<canvas>()->scale_mode = canvas_scale_mode::constant_pixel_size;
  ui.add_component<rect_transform>();
  auto& button = e.scene().create("Button", &ui);
  auto* r = button.add_component<rect_transform>();
  // Anchors, pivot and position at the corner, with a constant pixel size, make the button cover
  // exactly pixels 0 to 200 both ways. The drag from x = 50 to 150 at y = 100 stays inside it.
  r->set_anchor_min({0, 0});
  r->set_anchor_max({0, 0});
  r->set_pivot({0, 0});
  r->set_size_delta({200, 200});
  r->set_anchored_position({0, 0});
  button.add_component<image>();
  vec2 over{100, 100};
  // The blocked case goes first: velocity left over from an unblocked drag could still turn the
  // yaw, which must be exactly 0.
  for (bool blocks : {true, false}) {
    SCOPED_TRACE(blocks);
    orbit().UiBlocksInteraction = blocks;
    orbit().rotationYAxis = 0;
    in.drag(over - vec2{50, 0}, over + vec2{50, 0}, 0.2);
    play();
    EXPECT_TRUE(blocks ? orbit().rotationYAxis == 0 : orbit().rotationYAxis > 5);
  }
  orbit().UiBlocksInteraction = true;
  // The fingers end 80 px either side of the button's centre, so both stay over it, and 100 px of
  // spread still takes the size from 5 to 3.
  in.pinch(over, 60, 160, 0.3);
  play();
  EXPECT_NEAR(cam().orthographic_size, 3, 1e-3);
}

TEST_F(OrbitCam, TheMouseWheelAloneDoesNotReachTheOrbitCamera) {
  // The desktop driver turns the wheel into a pinch; the wheel axis itself is not read.
  in.scroll(5);
  play();
  in.scroll(-5);
  play();
  EXPECT_FLOAT_EQ(cam().orthographic_size, 5);
  EXPECT_FLOAT_EQ(orbit().rotationYAxis, 0);
  EXPECT_FLOAT_EQ(orbit().rotationXAxis, 0);
}

TEST(OrbitAutomatic, SettlesOnASteadyTurnThatTheYawLimitsStop) {
  // Each frame does v = (v + (1 - v) * 10 * dt) * (1 - 2 * dt), and `steady` is the v that this
  // leaves unchanged. At 1/60 s that is about 0.829 degrees a frame, below 1 because the damping
  // also takes its share.
  float dt = static_cast<float>(frame_time);
  // Where the pull toward orbitingSpeed (1) and the damping balance.
  float steady = 10 * dt * (1 - 2 * dt) / (1 - (1 - 10 * dt) * (1 - 2 * dt));
  for (bool unlimited : {false, true}) {
    SCOPED_TRACE(unlimited ? "yaw unlimited" : "default yaw limits");
    test::rig_scene r;
    r.orbit().enableAutomaticOrbiting = true;
    if (unlimited) r.orbit().xMinLimit = r.orbit().xMaxLimit = 0;
    // The velocity has settled by now, but at 1/60 s the yaw is still near 250, so it is measured
    // before the limit at 360 comes into play.
    test::run_seconds(r.e, 5);
    EXPECT_NEAR(r.orbit().velocityX, steady, 1e-4);
    test::run_seconds(r.e, 60);
    if (unlimited)
      EXPECT_GT(r.orbit().rotationYAxis, 1000);
    else
      EXPECT_FLOAT_EQ(r.orbit().rotationYAxis, 360);
  }
}

TEST_F(OrbitCam, ResetValuesMatchesTheRigAndThePanPosition) {
  rig->transform().set_rotation(quat::euler(-10, 120, 0));
  orbit().velocityX = 3;
  orbit().velocityY = -2;
  orbit().tempPanPosition = {1, 2, 0};
  orbit().distance = 5;
  // The rig was turned directly, so without this call the next frame would turn it back to the old
  // angles. The pan velocity is rebuilt from the pan position: -1 / (5 / 10) = -2 and -2 / 0.5 =
  // -4, which the next frame turns into 1 and 2 again.
  orbit().ResetValues();
  EXPECT_NEAR(orbit().rotationXAxis, -10, 1e-3);
  EXPECT_NEAR(orbit().rotationYAxis, 120, 1e-3);
  EXPECT_FLOAT_EQ(orbit().velocityX, 0);
  EXPECT_FLOAT_EQ(orbit().velocityY, 0);
  EXPECT_FLOAT_EQ(orbit().velocityPanX, -2);
  EXPECT_FLOAT_EQ(orbit().velocityPanY, -4);
  e.step(frame_time);
  EXPECT_NEAR(orbit().tempPanPosition.x, 1, 1e-6);
  EXPECT_NEAR(orbit().tempPanPosition.y, 2, 1e-6);
  EXPECT_NEAR(angle(rig->transform().rotation(), quat::euler(-10, 120, 0)), 0, 1e-2);
}

struct fade_case {
  int which;
  const char* changed;  // the element whose "back" flag follows, or nullptr
};

// The last argument picks the element: 0, 1 or 2, while 3 and -1 touch none. infofade follows the
// first argument only for 1.
TEST_F(OrbitCam, FadevalSetsBackOnOneOfThreeElements) {
  auto& s = e.scene();
  const char* names[] = {"home", "INFOHI", "parent"};
  animator* flags[3];
  for (int i = 0; i < 3; ++i) flags[i] = s.create(names[i]).add_component<animator>();
  orbit().home = &flags[0]->object();
  orbit().INFOHI = &flags[1]->object();
  orbit().parent = &flags[2]->object();
  const fade_case cases[] = {
      {0, "home"}, {1, "INFOHI"}, {2, "parent"}, {3, nullptr}, {-1, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.which);
    for (auto* f : flags) f->set_bool("back", false);
    orbit().infofade = false;
    orbit().fadeval(true, 1, c.which);
    // The null test must come first, since the rows for 3 and -1 hold a null name and a
    // std::string cannot be built from one.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(flags[i]->get_bool("back"), c.changed && std::string(c.changed) == names[i]);
    EXPECT_EQ(orbit().infofade, c.which == 1);
    orbit().fadeval(false, 0, c.which);
    for (auto* f : flags) EXPECT_FALSE(f->get_bool("back"));
    EXPECT_FALSE(orbit().infofade);
  }
}

TEST_F(OrbitCam, FadevalWithoutElementOrAnimatorDoesNothing) {
  orbit().home = &e.scene().create("plain");  // no animation controller
  orbit().fadeval(true, 0, 0);
  orbit().fadeval(true, 0, 2);  // not set
  orbit().fadeval(true, 0, 1);
  // The test gives element 1 no object, yet infofade goes up: the flag does not depend on an
  // animator being there.
  EXPECT_TRUE(orbit().infofade);
}

TEST_F(OrbitCam, StartdoublezoomLogsTheTimeAndClosesAfterHalfASecond) {
  // Taking the log empties it, so the comparison below sees only what the call itself writes.
  test::take_log();
  float opened_at = e.clock.time();
  orbit().startdoublezoom();
  EXPECT_TRUE(orbit().dobletapzom);
  EXPECT_EQ(test::take_log(), std::vector<std::string>{format_number(opened_at)});
  // Stops one frame short of half a second, so that the next step pins the closing to a single
  // frame.
  test::run_seconds(e, 0.5 - frame_time);
  EXPECT_TRUE(orbit().dobletapzom);
  e.step(frame_time);
  EXPECT_FALSE(orbit().dobletapzom);
  EXPECT_EQ(test::take_log(), std::vector<std::string>{"timr" + format_number(e.clock.time())});
}

TEST_F(OrbitCam, StopLogsTheElapsedTimeAndOpensTheFlagPastEleven) {
  for (float start_time : {0.0f, 5.0f}) {
    SCOPED_TRACE(start_time);
    // The clock stands at about 12 in both rounds, the second adding next to nothing. Start times
    // 0 and 5 then give 12 elapsed, past 11, and 7, short of it.
    test::run_seconds(e, 12 - e.clock.time());
    // The first round leaves the flag raised, which would hide that the second does not raise it.
    orbit().dobletapzom = false;
    orbit().StartTime = start_time;
    orbit().CountTime = 3;
    test::take_log();
    orbit().stop();
    float elapsed = e.clock.time() - start_time;
    EXPECT_EQ(test::take_log(), std::vector<std::string>{format_number(elapsed)});
    EXPECT_EQ(orbit().dobletapzom, elapsed > 11);
    EXPECT_FLOAT_EQ(orbit().RealTime, 0);
    EXPECT_FLOAT_EQ(orbit().CountTime, 0);
  }
}

}  // namespace
}  // namespace bq

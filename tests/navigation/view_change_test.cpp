/*
 * Checks the timed camera moves that ease the rig, zoom, pan and pivot to a stored view. Starting
 * one raises smothzoom, which holds back presses on parts, and clears the orbit camera's useable
 * flag, so the change alone places the rig. When its time is up, both flags go back and the orbit
 * camera takes its angles and pan from where the rig stands, so that its next frame causes no
 * jump. The ViewChange tests start changes by hand in the settled router scene, while OpeningView
 * adds one that starts by itself to a bare rig.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/navigation/rig_scene.h"
#include "tests/navigation/router_scene.h"

namespace bq {
namespace {

using test::frame_time;

// Frames, in seconds, until the change stops moving.
double seconds_moving(engine& e, const orbit_view_change& v) {
  int frames = 0;
  // The cap ends the loop for a change that never stops; the time returned is then far too long
  // and fails the caller's check.
  while (v.moving && frames < 1000) {
    e.step(frame_time);
    ++frames;
  }
  return frames * frame_time;
}

class ViewChange : public testing::Test, public test::router_scene {
 protected:
  SmoothOrbitViewchanger12* whole(const char* name) {
    return e.scene().find(name)->get_component<SmoothOrbitViewchanger12>();
  }
};

TEST_F(ViewChange, StartHooksSetTheEasingFactors) {
  EXPECT_FLOAT_EQ(heart->get_component<SmoothOrbitViewchanger>()->CamMovingSpeed, 0.6f);
  // This factor is the share of the remaining way covered in each frame; the easing test below
  // works it out for the zoom.
  EXPECT_FLOAT_EQ(whole("G_isolet")->CamMovingSpeed, 0.1f);
  EXPECT_EQ(heart->get_component<SmoothOrbitViewchanger>()->tempTarget.get(),
            &e.scene().find("transform_skeletontarget")->transform());
}

TEST_F(ViewChange, TheWholeModelViewTakesOneAndAHalfSecondsFirstAndTwoAndAHalfLater) {
  // The scene's start already ran the change of "G_isolet (1)".
  EXPECT_FLOAT_EQ(whole("G_isolet (1)")->timet, 2.5f);
  struct step {
    const char* view;
    double seconds;
  };
  // The count is kept per view: "G_isolet" still gets its short first run although "G_isolet (1)"
  // has already had one.
  const step steps[] = {{"G_isolet", 1.5}, {"G_isolet", 2.5}, {"G_isolet (1)", 2.5}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.view);
    auto* v = whole(s.view);
    v->onclick();
    EXPECT_TRUE(game().smothzoom);
    EXPECT_FALSE(orbit().useable);
    // Half a frame of tolerance pins the length to an exact number of frames. Waiting for the end
    // also keeps one step from overlapping the next.
    EXPECT_NEAR(seconds_moving(e, *v), s.seconds, frame_time / 2);
    EXPECT_FALSE(game().smothzoom);
    EXPECT_TRUE(orbit().useable);
  }
}

TEST_F(ViewChange, EasesEachFrameByTheFactorAndEndsAtTheView) {
  auto* v = whole("G_isolet");
  v->CamPanValues = {0.4f, -0.2f};
  // With panning on, the orbit camera applies its own pan once it is useable again, so the last
  // check shows that it was handed the view's pan.
  orbit().enablePanning = true;
  float size = cam().orthographic_size;
  v->onclick();
  e.step(frame_time);
  // A tenth of the way to 6 in the first frame: a size of 5, for example, would become 5.1.
  EXPECT_NEAR(cam().orthographic_size, size + (6 - size) * 0.1f, 1e-4);
  test::run_seconds(e, 1.5);
  EXPECT_FALSE(v->moving);
  EXPECT_NEAR(angle(orbit().transform().rotation(), quat::euler(10, 30, 0)), 0, 0.5f);
  EXPECT_NEAR(cam().orthographic_size, 6, 0.02f);
  vec3 pan = e.scene().find("Main Camera")->transform().local_position();
  EXPECT_NEAR(pan.x, 0.4f, 0.01f);
  EXPECT_NEAR(pan.y, -0.2f, 0.01f);
  // Handed back in step: angles from the rig, no velocity, pan matching the view.
  EXPECT_NEAR(orbit().rotationXAxis, 10, 0.5f);
  EXPECT_NEAR(orbit().rotationYAxis, 30, 0.5f);
  EXPECT_FLOAT_EQ(orbit().velocityX, 0);
  // The inverse of how the orbit camera gets its pan position from this velocity. At a distance of
  // 5, a pan of 0.4 needs -0.8, and the next frame makes 0.8 * 0.5 = 0.4 of it.
  EXPECT_NEAR(orbit().velocityPanX, -0.4f / (orbit().distance / 10), 1e-4);
  test::run_seconds(e, 1);
  pan = e.scene().find("Main Camera")->transform().local_position();
  EXPECT_NEAR(pan.x, 0.4f, 0.01f);
}

TEST_F(ViewChange, ThePivotTravelsToThePart) {
  heart->get_component<knowobjects>()->search_calltoSmoth();
  test::run_seconds(e, 1.2);
  vec3 pivot = e.scene().find("transform_skeletontarget")->transform().position();
  EXPECT_NEAR(distance(pivot, heart->transform().position()), 0, 1e-3);
  // The rig has to keep its orbit distance from the pivot at the pivot's new place, not from where
  // the pivot started.
  EXPECT_NEAR(distance(orbit().transform().position(), pivot), orbit().distance, 1e-2);
}

TEST_F(ViewChange, RollIsRemovedFromTheView) {
  auto* v = whole("G_isolet");
  v->CamRotation = {30, 60, 45};
  // The quaternion is a separate field, so both are set to describe the same view.
  v->RotaQuat = quat::euler(v->CamRotation);
  v->onclick();
  // Checked frame by frame, since a roll could appear on the way and be gone at the end.
  for (int i = 0; i < 20; ++i) {
    e.step(frame_time);
    float roll = orbit().transform().euler_angles().z;
    // The angle is read from 0 to 360, so a tiny negative roll shows as, say, 359.99; the smaller
    // of that and 0.01 is the true deviation.
    EXPECT_NEAR(std::fmin(roll, 360 - roll), 0, 1e-2);
  }
  test::run_seconds(e, 2);
  EXPECT_NEAR(orbit().rotationXAxis, 30, 1);
  EXPECT_NEAR(orbit().rotationYAxis, 60, 1);
}

TEST_F(ViewChange, AViewBelowTheHorizonHandsBackWithoutAJump) {
  auto* v = whole("G_isolet");
  v->CamRotation = {-10, 45, 0};
  v->RotaQuat = quat::euler(v->CamRotation);
  v->onclick();
  test::run_seconds(e, 1.6);
  ASSERT_TRUE(orbit().useable);
  // Taken as 350 instead of -10, the pitch would run into an upper limit such as 80 and swing the
  // rig.
  EXPECT_NEAR(orbit().rotationXAxis, -10, 0.5f);
  // The orbit camera now places the rig itself, so these frames would show a jump that the
  // hand-back left behind.
  test::run_seconds(e, 0.5);
  EXPECT_NEAR(angle(orbit().transform().rotation(), quat::euler(-10, 45, 0)), 0, 0.5f);
}

TEST_F(ViewChange, GesturesDuringAChangeDoNotShowAndAreDiscarded) {
  auto* v = whole("G_isolet");
  v->onclick();
  // The orbit camera goes on adding the finger's movement to its angles while useable is false; it
  // just does not place the rig with them.
  in.drag(empty_at, empty_at + vec2{200, 0}, 0.3);
  play();
  EXPECT_GT(orbit().rotationYAxis, 60);  // the angles moved...
  test::run_seconds(e, 1.5);
  // ...but the rig followed the view, and the hand-back dropped them.
  EXPECT_NEAR(orbit().rotationYAxis, 30, 0.5f);
  EXPECT_FLOAT_EQ(orbit().velocityX, 0);
  e.step(frame_time);
  EXPECT_NEAR(angle(orbit().transform().rotation(), quat::euler(10, 30, 0)), 0, 0.5f);
}

TEST_F(ViewChange, ClearingMovingFreezesTheChangeButItStillEndsOnTime) {
  auto* v = whole("G_isolet");
  v->onclick();
  test::run_frames(e, 3);
  // The flag stops only the easing. The end is timed separately, so the camera stands still but
  // stays withheld until the time is up.
  v->moving = false;
  float size = cam().orthographic_size;
  test::run_frames(e, 10);
  EXPECT_FLOAT_EQ(cam().orthographic_size, size);
  EXPECT_FALSE(orbit().useable);
  test::run_seconds(e, 1.5);
  EXPECT_TRUE(orbit().useable);
  EXPECT_FALSE(game().smothzoom);
}

// The scene has a controller but no orbit camera. The change must still run out its time, because
// a smothzoom left raised would keep presses on parts from registering.
TEST(ViewChangeAlone, WithoutAnOrbitCameraOnlyTheHoldOnPressesComesAndGoes) {
  engine e;
  auto* game = e.scene().create("Game").add_component<kmain>();
  auto* v = e.scene().create("View").add_component<SmoothOrbitViewchanger>();
  e.step(frame_time);
  v->onclick();
  EXPECT_TRUE(game->smothzoom);
  EXPECT_TRUE(v->moving);
  test::run_seconds(e, 1.2);
  EXPECT_FALSE(game->smothzoom);
  EXPECT_FALSE(v->moving);
}

class OpeningView : public testing::Test, public test::rig_scene {
 protected:
  // The scene owns the new component. Its fields are filled in before the caller steps a frame,
  // because the view starts from its start hook and would otherwise run with its defaults.
  transrorm_animation& add_opening(vec3 at) {
    auto& o = e.scene().create("Intro");
    o.transform().set_position(at);
    auto* a = o.add_component<transrorm_animation>();
    a->CamRotation = {15, 90, 0};
    a->CamDistance = 8;
    a->tempTarget = &pivot->transform();
    return *a;
  }
  // Base classes are constructed before members, so the scene already exists when this initializer
  // uses it.
  scene_object* pivot = &e.scene().create("Pivot");
};

TEST_F(OpeningView, StartsWithTheSceneAndEasesTheOrbitDistance) {
  auto& a = add_opening({0, 1, 0});
  e.step(frame_time);
  EXPECT_TRUE(a.moving);
  EXPECT_EQ(orbit().target.get(), &pivot->transform());
  EXPECT_FALSE(orbit().useable);
  // Unlike the other views, this one eases the orbit distance: a tenth of the way from 5 to 8
  // makes 5.3 after one frame.
  EXPECT_NEAR(orbit().distance, 5 + 3 * 0.1f, 1e-4);
  EXPECT_NEAR(seconds_moving(e, a), 1.2, frame_time / 2);
  EXPECT_TRUE(orbit().useable);
  EXPECT_NEAR(orbit().distance, 8, 0.01f);
  // The opening brings the pivot to the position of its own object, here {0, 1, 0}.
  EXPECT_NEAR(distance(pivot->transform().position(), {0, 1, 0}), 0, 1e-3);
  EXPECT_NEAR(orbit().rotationYAxis, 90, 0.5f);
}

TEST_F(OpeningView, DoesNotRunWhileAFingerIsOverTheUiAndTheOptionBlocksIt) {
  auto& ui = e.scene().create("Canvas");
  auto* c = ui.add_component<canvas>();
  c->scale_mode = canvas_scale_mode::constant_pixel_size;
  ui.add_component<rect_transform>();
  auto& button = e.scene().create("Button", &ui);
  auto* r = button.add_component<rect_transform>();
  r->set_anchor_min({0, 0});
  r->set_anchor_max({0, 0});
  r->set_pivot({0, 0});
  r->set_size_delta({200, 200});
  r->set_anchored_position({0, 0});
  button.add_component<image>();
  // Neither condition is enough by itself: the option has to be on and a finger has to be over the
  // UI.
  orbit().UiBlocksInteraction = true;
  e.step(frame_time);
  // Pressed one frame before the opening is added and never lifted, so the finger is already over
  // the button when the start hook runs.
  in.finger_down(0, {50, 50});
  e.step(frame_time);
  auto& a = add_opening({0, 1, 0});
  e.step(frame_time);
  EXPECT_FALSE(a.moving);
  EXPECT_TRUE(orbit().useable);
  EXPECT_FLOAT_EQ(orbit().distance, 5);
}

}  // namespace
}  // namespace bq

#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/engine.h"
#include "tests/support/expect_near.h"
#include "tests/support/fixture.h"

namespace bq {
namespace {

// A bob up and down over a second while turning once about y.
transform_clip walk_cycle(bool loop, easing interpolation) {
  return {.flag = "walk",
          .position = {{0, {0, 0, 0}}, {0.5f, {0, 1, 0}}, {1, {0, 0, 0}}},
          .rotation = {{0, {0, 0, 0}}, {1, {0, 360, 0}}},
          .interpolation = interpolation,
          .loop = loop};
}

// A body standing somewhere, with an animator that plays one clip.
struct rig {
  explicit rig(transform_clip clip) {
    body.transform().set_local_position(rest_position);
    body.transform().set_local_euler_angles(rest_angles);
    anim = body.add_component<animator>();
    anim->set_clips({std::move(clip)});
    test::run_frames(e, 1);
  }
  static constexpr vec3 rest_position{3, 0, 0}, rest_angles{0, 0, 20};
  engine e;
  scene_object& body = e.scene().create("Body");
  animator* anim = nullptr;
};

void expect_yaw(const transform& t, float yaw) {
  EXPECT_LT(angle(t.local_rotation(), quat::euler(0, yaw, 0)), 0.05f) << "yaw " << yaw;
}

TEST(Clips, PlayWhileTheFlagHolds) {
  struct sample_case {
    const char* what;
    bool loop;
    easing interpolation;
    int frames;  // since the flag was set
    float height, yaw;
  } cases[] = {
      {"a quarter in", true, easing::linear, 15, 0.5f, 90},
      {"at the top", true, easing::linear, 30, 1, 180},
      {"a lap and a quarter in", true, easing::linear, 75, 0.5f, 90},
      // A sixth of a second is a third of the way to the top and a sixth of the turn.
      {"smooth, easing out of the first key", true, easing::smooth, 10, 7 / 27.0f,
       360 * (1 / 36.0f) * (3 - 2 / 6.0f)},
      {"once, three quarters in", false, easing::linear, 45, 0.5f, 270},
      {"once, held at its end", false, easing::linear, 75, 0, 360},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rig r(walk_cycle(c.loop, c.interpolation));
    // Nothing moves before the flag is set.
    EXPECT_EQ(r.body.transform().local_position(), rig::rest_position);
    r.anim->set_bool("walk", true);
    test::run_frames(r.e, c.frames);
    test::expect_near(r.body.transform().local_position(), {0, c.height, 0}, 1e-4f);
    expect_yaw(r.body.transform(), c.yaw);
  }
}

TEST(Clips, ClearingTheFlagReturnsToTheRestPose) {
  rig r(walk_cycle(true, easing::linear));
  const quat rest_rotation = r.body.transform().local_rotation();
  r.anim->set_bool("walk", true);
  test::run_frames(r.e, 40);
  r.anim->set_bool("walk", false);
  test::run_frames(r.e, 1);
  EXPECT_EQ(r.body.transform().local_position(), rig::rest_position);
  EXPECT_EQ(r.body.transform().local_rotation(), rest_rotation);
  test::run_frames(r.e, 30);
  EXPECT_EQ(r.body.transform().local_position(), rig::rest_position);

  // Set again, it starts over from its first key.
  r.anim->set_bool("walk", true);
  test::run_frames(r.e, 15);
  test::expect_near(r.body.transform().local_position(), {0, 0.5f, 0}, 1e-4f);
  expect_yaw(r.body.transform(), 90);
}

TEST(Clips, TouchOnlyTheChannelsTheyKey) {
  rig r({.flag = "walk", .rotation = {{0, {0, 0, 0}}, {1, {0, 180, 0}}}});
  const quat rest_rotation = r.body.transform().local_rotation();
  r.anim->set_bool("walk", true);
  test::run_frames(r.e, 10);
  // Something else walks the body forward meanwhile.
  r.body.transform().set_local_position({3, 0, 2});
  test::run_frames(r.e, 10);
  expect_yaw(r.body.transform(), 60);
  r.anim->set_bool("walk", false);
  test::run_frames(r.e, 1);
  EXPECT_EQ(r.body.transform().local_position(), (vec3{3, 0, 2}));
  EXPECT_EQ(r.body.transform().local_rotation(), rest_rotation);
}

// One flag choosing between two clips of one target: a walk while it is true and
// a run while it is false, listed in either order. The walk turns the body, the
// run lifts it and turns it the other way; neither keys what the other leaves alone
// in the first test (the run keys no rotation, the walk no position).
struct gait_case {
  const char* what;
  bool walk_first;
};

transform_clip walk_turns() {
  return {.flag = "change", .when = true, .rotation = {{0, {0, 0, 0}}, {1, {0, 360, 0}}}};
}
transform_clip run_lifts() {
  return {.flag = "change", .when = false, .position = {{0, {0, 0, 0}}, {0.5f, {0, 2, 0}}}};
}

std::vector<transform_clip> in_order(bool walk_first, transform_clip walk, transform_clip run) {
  if (walk_first) return {std::move(walk), std::move(run)};
  return {std::move(run), std::move(walk)};
}

TEST(Clips, OneFlagChoosesBetweenTwoClips) {
  for (const gait_case c : {gait_case{"walk listed first", true}, {"run listed first", false}}) {
    SCOPED_TRACE(c.what);
    rig r(walk_turns());
    const quat rest_rotation = r.body.transform().local_rotation();
    r.anim->set_clips(in_order(c.walk_first, walk_turns(), run_lifts()));
    // A flag never set reads false: the run plays from the first frame.
    test::run_frames(r.e, 15);
    test::expect_near(r.body.transform().local_position(), {0, 1, 0}, 1e-4f);
    EXPECT_EQ(r.body.transform().local_rotation(), rest_rotation);

    // The run stops and its position goes back before the walk begins.
    r.anim->set_bool("change", true);
    test::run_frames(r.e, 15);
    EXPECT_EQ(r.body.transform().local_position(), rig::rest_position);
    expect_yaw(r.body.transform(), 90);

    r.anim->set_bool("change", false);
    test::run_frames(r.e, 1);
    EXPECT_EQ(r.body.transform().local_rotation(), rest_rotation);
    test::expect_near(r.body.transform().local_position(), {0, 2 / 30.0f, 0}, 1e-4f);
  }
}

TEST(Clips, SwitchingClipsOfTheSameChannelsStartsTheOtherFromItsFirstKey) {
  // Both clips key the position: on the frame of a switch the clip switched to
  // shows, not the rest pose the other one returns to after it.
  for (const gait_case c : {gait_case{"walk listed first", true}, {"run listed first", false}}) {
    SCOPED_TRACE(c.what);
    rig r(walk_turns());
    transform_clip walk = {
        .flag = "change", .when = true, .position = {{0, {0, 0, 1}}, {1, {0, 0, 3}}}};
    r.anim->set_clips(in_order(c.walk_first, walk, run_lifts()));
    test::run_frames(r.e, 20);
    r.anim->set_bool("change", true);
    test::run_frames(r.e, 1);
    test::expect_near(r.body.transform().local_position(), {0, 0, 1 + 2 / 60.0f}, 1e-4f);
    test::run_frames(r.e, 29);
    test::expect_near(r.body.transform().local_position(), {0, 0, 2}, 1e-4f);
    r.anim->set_bool("change", false);
    test::run_frames(r.e, 1);
    test::expect_near(r.body.transform().local_position(), {0, 2 / 30.0f, 0}, 1e-4f);
  }
}

TEST(Clips, AGoneTargetPlaysNothing) {
  engine e;
  auto& legs = e.scene().create("Legs");
  auto* a = e.scene().create("Body").add_component<animator>();
  auto clip = walk_cycle(true, easing::linear);
  clip.target = ref<scene_object>(&legs);
  a->set_clips({clip});
  a->set_bool("walk", true);
  test::run_frames(e, 10);
  EXPECT_GT(legs.transform().local_position().y, 0);
  e.scene().destroy(legs);
  test::run_frames(e, 10);
  a->set_bool("walk", false);
  test::run_frames(e, 2);
  EXPECT_EQ(e.scene().find("Body")->transform().local_position(), (vec3{}));
}

}  // namespace
}  // namespace bq

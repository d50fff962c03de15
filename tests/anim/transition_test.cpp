/*
 * Drives flag transitions frame by frame and checks the pose after each stretch: arrival on the
 * right frame, turning back midway, the pose at start, and targets that are missing. A test builds
 * a rig, lets one frame pass so that the animator starts and writes its first pose, then sets a
 * flag and counts frames. Frames last a sixtieth of a second, so durations and frame counts have
 * to be changed together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/engine.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/expect_near.h"
#include "tests/support/fixture.h"

namespace bq {
namespace {

// A panel under a canvas with every component a transition can move, and an animator on it.
struct rig {
  // Runs no frame itself, so a test can still set flags and properties before the animator starts.
  explicit rig(std::vector<flag_transition> transitions) {
    auto& canvas = e.scene().create("Canvas");
    canvas.add_component<rect_transform>()->set_size_delta({1080, 2340});
    panel = &e.scene().create("Panel", &canvas);
    panel->add_component<rect_transform>()->set_size_delta({400, 300});
    panel->add_component<canvas_group>();
    anim = panel->add_component<animator>();
    anim->set_transitions(std::move(transitions));
  }
  engine e;
  scene_object* panel = nullptr;
  animator* anim = nullptr;
};

// Gives each property the vec3 layout that the transition's poses use, alpha in x and unused parts
// zero, so that the same comparison serves all five.
vec3 read_property(const scene_object& o, tween_property p) {
  switch (p) {
    case tween_property::anchored_position: {
      vec2 a = o.get_component<rect_transform>()->anchored_position();
      return {a.x, a.y, 0};
    }
    case tween_property::alpha:
      return {o.get_component<canvas_group>()->alpha, 0, 0};
    case tween_property::local_position:
      return o.transform().local_position();
    case tween_property::local_euler_angles:
      return o.transform().local_euler_angles();
    case tween_property::local_scale:
      return o.transform().local_scale();
  }
  return {};
}

// One property with its two poses. The tests that loop over the table move it with half_second.
struct property_case {
  const char* what;
  tween_property property;
  vec3 off, on;
  easing ease;
};

// Euler angles stay within (0, 90) so that reading them back gives the same triple.
const property_case property_cases[] = {
    {"anchored position",
     tween_property::anchored_position,
     {0, 0, 0},
     {-300, 120, 0},
     easing::smooth},
    {"alpha", tween_property::alpha, {1, 0, 0}, {0, 0, 0}, easing::linear},
    {"local position", tween_property::local_position, {1, 2, 3}, {4, -6, 9}, easing::smooth},
    {"local euler angles",
     tween_property::local_euler_angles,
     {10, 20, 0},
     {40, 80, 30},
     easing::linear},
    {"local scale", tween_property::local_scale, {1, 1, 1}, {0.5f, 3, 1}, easing::smooth},
};

// Half a second at 60 frames a second.
constexpr int frames = 30;

flag_transition half_second(const property_case& c) {
  return {.flag = "SlideOut",
          .property = c.property,
          .off = c.off,
          .on = c.on,
          .duration = 0.5f,
          .ease = c.ease};
}

// Euler angles read back through a quaternion, so they are the loosest.
void expect_pose(const scene_object& o, const property_case& c, vec3 expected) {
  vec3 v = read_property(o, c.property);
  EXPECT_NEAR(v.x, expected.x, 2e-3f);
  EXPECT_NEAR(v.y, expected.y, 2e-3f);
  EXPECT_NEAR(v.z, expected.z, 2e-3f);
}

TEST(Transitions, ReachTheEndPoseExactlyAtTheDuration) {
  for (const auto& c : property_cases) {
    SCOPED_TRACE(c.what);
    rig r({half_second(c)});
    test::run_frames(r.e, 1);
    expect_pose(*r.panel, c, c.off);

    r.anim->set_bool("SlideOut", true);
    test::run_frames(r.e, 10);
    // Ten of thirty frames are a third of the time. Smooth easing turns that into 1/9 * (3 - 2/3)
    // = 7/27, so the local position case stands at x = 1 + 3 * 7/27, about 1.78.
    expect_pose(*r.panel, c, lerp(c.off, c.on, ease(c.ease, 10.0f / frames)));
    // Nineteen more frames make 29, one short of arrival.
    test::run_frames(r.e, frames - 11);
    // The margin has to be small because smooth easing is nearly still at its end: with a
    // thirtieth of the time left, about 0.33% of the way remains, against the 0.1% asked for here.
    EXPECT_GT(distance(read_property(*r.panel, c.property), c.on), 1e-3f * distance(c.off, c.on))
        << "arrived a frame early";
    test::run_frames(r.e, 1);
    expect_pose(*r.panel, c, c.on);
    test::run_frames(r.e, 5);
    expect_pose(*r.panel, c, c.on);
  }
}

// The way back has to retrace the eased curve itself. A new ease from the current pose to off
// would pass through other values in the smooth cases.
TEST(Transitions, TurnBackFromWhereTheyAreWhenTheFlagFlips) {
  for (const auto& c : property_cases) {
    SCOPED_TRACE(c.what);
    rig r({half_second(c)});
    test::run_frames(r.e, 1);
    r.anim->set_bool("SlideOut", true);
    // Entry 0 is the pose before the first moving frame, as setting a flag moves nothing by
    // itself. After the loop entry 12 is the turning point, so the way back begins by comparing
    // with entry 11.
    std::vector<vec3> way_out{read_property(*r.panel, c.property)};
    for (int i = 0; i < 12; ++i) {
      test::run_frames(r.e, 1);
      way_out.push_back(read_property(*r.panel, c.property));
    }
    // Back the way it came, a frame at a time, and home in as many frames as it went.
    r.anim->set_bool("SlideOut", false);
    for (int i = 11; i >= 0; --i) {
      test::run_frames(r.e, 1);
      expect_pose(*r.panel, c, way_out[i]);
    }
    expect_pose(*r.panel, c, c.off);
  }
}

// The frame count is the duration times 60, rounded up: 0.31 s is 18.6 frames and arrives on the
// 19th. A duration of zero still needs one frame to take effect.
TEST(Transitions, ArriveOnTheFrameThatUsesUpTheDuration) {
  struct timing_case {
    float duration;
    int frames;  // to arrive, at 60 frames a second
  } cases[] = {{0, 1}, {0.25f, 15}, {0.3f, 18}, {0.31f, 19}, {2, 120}};
  for (auto c : cases) {
    SCOPED_TRACE(c.duration);
    // Poses for which off + (on - off) is not quite on in floats.
    const vec3 off{0, 0, 0.037f}, on{0, 0, -0.113f};
    rig r({{.flag = "walk",
            .property = tween_property::local_position,
            .off = off,
            .on = on,
            .duration = c.duration}});
    test::run_frames(r.e, 1);
    r.anim->set_bool("walk", true);
    test::run_frames(r.e, c.frames - 1);
    // The 2 s case sets the margin: at a linear rate it is 0.15 / 120 = 0.00125 short of on one
    // frame before the end, just over the 0.001 allowed. For a duration of zero no frame has run
    // since the flag was set, and the pose is still off.
    EXPECT_GT(r.panel->transform().local_position().z, on.z + 1e-3f);
    test::run_frames(r.e, 1);
    EXPECT_EQ(r.panel->transform().local_position(), on);
  }
}

TEST(Transitions, StartAtTheFlagsPoseUnlessTheyPlayIn) {
  const vec3 off{1, 0, 0}, on{0, 4, 0};
  struct start_case {
    const char* what;
    bool flag_before_start;
    bool play_at_start;
    vec3 first_frame;  // after the frame the animator starts in
  } cases[] = {
      {"the off pose", false, false, off},
      {"the on pose when set before start", true, false, on},
      // Playing in, the first frame already moves a frame's worth from the other pose.
      {"playing in from the on pose", false, true, lerp(on, off, 1.0f / frames)},
      {"playing in from the off pose", true, true, lerp(off, on, 1.0f / frames)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rig r({{.flag = "back",
            .property = tween_property::local_position,
            .off = off,
            .on = on,
            .duration = 0.5f,
            .play_at_start = c.play_at_start}});
    // A position that belongs to neither pose, so the first frame has to overwrite it.
    r.panel->transform().set_local_position({7, 7, 7});
    // No frame has run yet, so this is the value the animator finds when it starts.
    r.anim->set_bool("back", c.flag_before_start);
    test::run_frames(r.e, 1);
    test::expect_near(r.panel->transform().local_position(), c.first_frame, 1e-5f);
    // Playing in takes thirty frames and one has passed, so these are enough to arrive. The cases
    // that began at their flag's pose must not have left it.
    test::run_frames(r.e, frames);
    EXPECT_EQ(r.panel->transform().local_position(), c.flag_before_start ? on : off);
  }
}

TEST(Transitions, SettingAFlagToItsValueChangesNothing) {
  rig r({{.flag = "change",
          .property = tween_property::local_position,
          .on = {5, 0, 0},
          .duration = 0.25f}});
  test::run_frames(r.e, 1);
  // At rest the animator leaves the property to others.
  r.panel->transform().set_local_position({0, 3, 0});
  r.anim->set_bool("change", false);
  // Longer than the 15 frames the transition takes, so one started by mistake would have replaced
  // the position by now.
  test::run_frames(r.e, 20);
  EXPECT_EQ(r.panel->transform().local_position(), (vec3{0, 3, 0}));
  // On and off again before a frame runs is no change either.
  r.anim->set_bool("change", true);
  r.anim->set_bool("change", false);
  test::run_frames(r.e, 20);
  EXPECT_EQ(r.panel->transform().local_position(), (vec3{0, 3, 0}));
}

TEST(Transitions, ACanvasGroupFadesWithoutJumpsHoweverTheFlagFlips) {
  rig r({});
  auto& button = r.e.scene().create("Button", r.panel);
  auto* group = button.add_component<canvas_group>();
  group->alpha = 0.3f;
  r.panel->get_component<canvas_group>()->alpha = 0.5f;
  // Set here and not through the constructor because the target is a child of the rig's panel,
  // which must exist first.
  r.anim->set_transitions({{.flag = "seetstop",
                            .target = ref<scene_object>(&button),
                            .property = tween_property::alpha,
                            .off = {1, 0, 0},
                            .on = {0, 0, 0},
                            .duration = 0.2f,
                            .ease = easing::smooth}});
  test::run_frames(r.e, 1);
  EXPECT_EQ(group->alpha, 1);

  // Flips every few frames, twice within one frame too; smooth easing moves at most
  // 1.5 times the linear rate, so no frame may change alpha by more than that.
  const float most = 1.5f * (1 / 60.0f) / 0.2f + 1e-4f;
  // Frames to wait after each flip. A 0 stands for a second flip within the same frame, followed
  // by two frames. The closing 20 outlasts the 12 frames of a full fade, so alpha is at rest when
  // the loop ends.
  const int flips[] = {3, 1, 2, 0, 5, 1, 1, 4, 20};
  bool on = false;
  float last = group->alpha;
  for (int wait : flips) {
    on = !on;
    r.anim->set_bool("seetstop", on);
    if (wait == 0) {
      on = !on;
      r.anim->set_bool("seetstop", on);
      wait = 2;
    }
    for (int i = 0; i < wait; ++i) {
      test::run_frames(r.e, 1);
      EXPECT_LE(std::fabs(group->alpha - last), most);
      EXPECT_GE(group->alpha, 0);
      EXPECT_LE(group->alpha, 1);
      last = group->alpha;
    }
  }
  // Nine entries and the extra flip make ten changes, so on ends false and alpha should be back at
  // 1.
  EXPECT_EQ(group->alpha, on ? 0 : 1);
  EXPECT_EQ(r.panel->get_component<canvas_group>()->alpha, 0.5f) << "the panel's own group moved";
}

TEST(Transitions, MissingTargetsAndComponentsMoveNothing) {
  rig r({});
  auto& bare = r.e.scene().create("Bare");
  auto* a = bare.add_component<animator>();
  auto& doomed = r.e.scene().create("Doomed");
  // The first transition lacks its component, the second will lose its target, and the third has
  // all it needs. They share a flag, so one change sets all three going.
  a->set_transitions({{.flag = "back", .property = tween_property::alpha, .duration = 0.1f},
                      {.flag = "back",
                       .target = ref<scene_object>(&doomed),
                       .property = tween_property::local_position,
                       .on = {1, 1, 1},
                       .duration = 0.1f},
                      {.flag = "back",
                       .property = tween_property::local_scale,
                       .off = {1, 1, 1},
                       .on = {3, 3, 3},
                       .duration = 0.1f}});
  // Clears earlier messages, so the comparison below sees those of the first frame alone.
  test::take_log();
  test::run_frames(r.e, 1);
  EXPECT_EQ(test::take_log(),
            (std::vector<std::string>{R"(animator on "Bare": flag "back" moves the canvas_group )"
                                      R"(of "Bare", which has none)"}));
  // Destroyed after the first frame, when the animator has already started with this target, and
  // before the flag calls for the move.
  r.e.scene().destroy(doomed);
  a->set_bool("back", true);
  // More than the six frames that 0.1 s takes.
  test::run_frames(r.e, 10);
  // The transition that has what it needs still runs.
  EXPECT_EQ(bare.transform().local_scale(), (vec3{3, 3, 3}));
  // The missing canvas_group is not reported a second time, and the destroyed target is passed
  // over in silence.
  EXPECT_TRUE(test::take_log().empty());
}

}  // namespace
}  // namespace bq

// Labels pinned to the scene: a world_anchor puts its element where a part
// shows through "Main Camera" and hides it while the part cannot be seen; a
// leader_line draws the dot on the part and the line to the label.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render_backend.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/leader_line.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/world_anchor.h"
#include "tests/support/expect_near.h"
#include "tests/support/fixture.h"

namespace bq {
namespace {

using test::expect_near;

// Moves its object by `step` every late update, as the orbit camera moves its rig.
struct rig_mover : component {
  BQ_COMPONENT(rig_mover)
 public:
  vec3 step;
  void late_update() { transform().set_position(transform().position() + step); }
};

// On a 540 x 1170 screen (canvas scale 0.5): a rig holding "Main Camera" at
// (0, 0, -10) looking along +z, before the canvas in scene order as in the model
// scene; a part at (1, 2, 0); a label on the canvas anchored to the part. With
// the orthographic size 5, a world unit at any depth is 117 pixels; at the
// perspective camera's 60 degrees, 585 / (d tan 30) pixels at depth d.
class AnchoredLabel : public testing::Test {
 protected:
  AnchoredLabel() {
    e.screen = {540, 1170};
    rig = &e.scene().create("Rig");
    mover = rig->add_component<rig_mover>();
    auto& cam_object = e.scene().create("Main Camera", rig);
    cam_object.transform().set_position({0, 0, -10});
    cam = cam_object.add_component<camera>();
    cam->orthographic = true;
    cam->orthographic_size = 5;
    part = &e.scene().create("Part");
    part->transform().set_position({1, 2, 0});
    root = &e.scene().create("Canvas");
    root->add_component<canvas>();
    root->add_component<rect_transform>();
    set = &e.scene().create("Labels", root);
    set->add_component<rect_transform>();
    auto& label = e.scene().create("Label", set);
    label.add_component<rect_transform>()->set_size_delta({200, 40});
    picture = label.add_component<image>();
    anchor = label.add_component<world_anchor>();
    anchor->target = part;
    line = label.add_component<leader_line>();
    line->width = 4;
    line->dot_radius = 10;
    line->color = color{0.2f, 0.4f, 0.6f, 1};
  }

  vec2 pinned() const {
    vec3 p = anchor->transform().position();
    return {p.x, p.y};
  }
  const std::vector<std::vector<immediate_vertex>>& strips() {
    return static_cast<null_backend&>(e.renderer()).recorded.strips;
  }
  void frame() { test::run_frames(e, 1); }

  engine e;
  scene_object *rig, *part, *root, *set;
  rig_mover* mover;
  camera* cam;
  image* picture;
  world_anchor* anchor;
  leader_line* line;
};

float per_unit_at(float depth) {
  return 585.0f / (depth * std::tan(std::numbers::pi_v<float> / 6));
}

TEST_F(AnchoredLabel, SitsWhereThePointShowsPlusTheScreenOffset) {
  struct projection_case {
    const char* name;
    bool orthographic;
    vec3 offset;
    vec2 screen_offset;  // canvas units: half as many pixels
    vec2 expected;
  };
  const projection_case cases[] = {
      {"orthographic, on the part", true, {}, {}, {270 + 117, 585 + 2 * 117}},
      {"orthographic, offset in the world and on screen",
       true,
       {0.5f, -1, 3},
       {20, -40},
       {270 + 1.5f * 117 + 10, 585 + 117 - 20}},
      {"perspective, on the part",
       false,
       {},
       {},
       {270 + per_unit_at(10), 585 + 2 * per_unit_at(10)}},
      {"perspective, twice as deep",
       false,
       {0, 0, 10},
       {-20, 0},
       {270 + per_unit_at(20) - 10, 585 + 2 * per_unit_at(20)}},
  };
  for (const projection_case& c : cases) {
    SCOPED_TRACE(c.name);
    cam->orthographic = c.orthographic;
    anchor->offset = c.offset;
    anchor->screen_offset = c.screen_offset;
    frame();
    EXPECT_TRUE(anchor->shown());
    expect_near(pinned(), c.expected, 0.05f);
    // The rectangle goes with its pivot.
    expect_near(anchor->object().get_component<rect_transform>()->world_rect().center(), c.expected,
                0.05f);
    EXPECT_EQ(picture->drawn_color().a, 1.0f);
  }
}

TEST_F(AnchoredLabel, FollowsACameraThatMovedEarlierInTheSameFrame) {
  mover->step = {1, 0, 0};
  frame();
  // The rig moved one unit right before the label was placed: the part is now straight ahead.
  expect_near(pinned(), {270, 585 + 2 * 117}, 0.05f);
  mover->step = {0, -1, 0};
  frame();
  expect_near(pinned(), {270, 585 + 3 * 117}, 0.05f);
}

TEST_F(AnchoredLabel, HidesWhileThePartCannotBeSeenAndReturnsWithIt) {
  auto& group_holder = e.scene().create("Group");
  struct hide_case {
    const char* name;
    std::function<void()> hide, show;
  };
  const hide_case cases[] = {
      {"behind the camera",
       [&] {
         part->transform().set_position({1, 2, -20});
       },
       [&] {
         part->transform().set_position({1, 2, 0});
       }},
      {"level with the camera",
       [&] {
         part->transform().set_position({1, 2, -10});
       },
       [&] {
         part->transform().set_position({1, 2, 0});
       }},
      {"the part hidden", [&] { part->set_active(false); }, [&] { part->set_active(true); }},
      {"the part's group hidden",
       [&] {
         part->transform().set_parent(&group_holder.transform());
         group_holder.set_active(false);
       },
       [&] { group_holder.set_active(true); }},
      {"no target", [&] { anchor->target = nullptr; }, [&] { anchor->target = part; }},
  };
  for (bool orthographic : {true, false})
    for (const hide_case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (orthographic ? ", orthographic" : ", perspective"));
      cam->orthographic = orthographic;
      frame();
      ASSERT_TRUE(anchor->shown());
      c.hide();
      frame();
      EXPECT_FALSE(anchor->shown());
      EXPECT_EQ(picture->drawn_color().a, 0.0f);
      EXPECT_TRUE(strips().empty());
      c.show();
      frame();
      EXPECT_TRUE(anchor->shown());
      EXPECT_EQ(picture->drawn_color().a, 1.0f);
      EXPECT_FALSE(strips().empty());
    }
}

TEST_F(AnchoredLabel, HidesWhenThePartIsDestroyed) {
  frame();
  e.scene().destroy(*part);
  frame();
  EXPECT_FALSE(anchor->shown());
  EXPECT_EQ(picture->drawn_color().a, 0.0f);
  EXPECT_TRUE(strips().empty());
}

TEST_F(AnchoredLabel, LeaderRunsFromTheDotOnThePartToTheLabel) {
  line->offset = {0, -1, 0};        // the dot a unit below the part's position
  anchor->screen_offset = {0, 40};  // the label 20 pixels above the part
  frame();
  const vec2 dot{270 + 117, 585 + 117}, end{270 + 117, 585 + 2 * 117 + 20};
  ASSERT_EQ(strips().size(), 2u);

  // The line: a band 4 canvas units (2 pixels) wide from the dot to the label's pivot.
  const auto& band = strips()[0];
  ASSERT_EQ(band.size(), 4u);
  float lo = 1e9f, hi = -1e9f;
  for (const immediate_vertex& v : band) {
    EXPECT_NEAR(std::abs(v.position.x - dot.x), 1.0f, 1e-3f);
    lo = std::min(lo, v.position.y);
    hi = std::max(hi, v.position.y);
    EXPECT_EQ(v.color, line->color);
  }
  EXPECT_NEAR(lo, dot.y, 1e-3f);
  EXPECT_NEAR(hi, end.y, 1e-3f);

  // The dot: a disc of 10 canvas units (5 pixels) around the dot's point.
  const auto& disc = strips()[1];
  ASSERT_GE(disc.size(), 8u);
  vec2 sum{};
  for (const immediate_vertex& v : disc) {
    vec2 d = v.position - dot;
    EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y), 5.0f, 1e-3f);
    EXPECT_EQ(v.color, line->color);
    sum += v.position;
  }
  expect_near(sum * (1.0f / static_cast<float>(disc.size())), dot, 1e-3f);
  expect_near(pinned(), end, 0.05f);
}

TEST_F(AnchoredLabel, LeaderIsLeftOutWhileItsSetIsFadedOrTheDotIsBehindTheCamera) {
  auto* fade = set->add_component<canvas_group>();
  struct leader_case {
    const char* name;
    std::function<void()> apply, undo;
  };
  const leader_case cases[] = {
      {"the set faded out", [&] { fade->alpha = 0; }, [&] { fade->alpha = 1; }},
      {"the set hidden", [&] { set->set_active(false); }, [&] { set->set_active(true); }},
      {"the dot behind the camera",
       [&] {
         line->offset = {0, 0, -15};
       },
       [&] { line->offset = {}; }},
      {"the line switched off", [&] { line->enabled = false; }, [&] { line->enabled = true; }},
  };
  for (const leader_case& c : cases) {
    SCOPED_TRACE(c.name);
    frame();
    ASSERT_FALSE(strips().empty());
    c.apply();
    frame();
    EXPECT_TRUE(strips().empty());
    c.undo();
  }
}

}  // namespace
}  // namespace bq

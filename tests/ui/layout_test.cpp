/*
 * Checks how nested interface elements turn anchors, pivots, offsets and canvas scale into pixel
 * rectangles. The fixture nests three elements on the shared half-scale canvas; its tests step a
 * frame, change the screen or one element, then compare pixels from world_rect with canvas units
 * from the anchored position, size and offsets. Those two kinds of number differ by the canvas
 * scale, so expected values must be written in the right one. The CanvasScale tests run without an
 * engine: they build a bare scene and call fit themselves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/screen.h"
#include "tests/support/expect_near.h"
#include "tests/ui/ui_scene.h"

namespace bq {
namespace {

using test::expect_near;
using test::layout;

void expect_rect(const rect& r, rect want) {
  EXPECT_NEAR(r.x, want.x, 1e-3f);
  EXPECT_NEAR(r.y, want.y, 1e-3f);
  EXPECT_NEAR(r.width, want.width, 1e-3f);
  EXPECT_NEAR(r.height, want.height, 1e-3f);
}

// A panel hung from the canvas's top left corner, a child inset by 10 units on
// every side, and a square in the child's lower right corner.
class Layout : public testing::Test, public test::ui_scene {
 protected:
  // Parents are laid out before their children because each child is created under the object of
  // the element above it. A null parent puts the panel on the canvas root.
  Layout() {
    panel = &lay_out_element("Panel", nullptr,
                             {.anchor_min = {0, 1},
                              .anchor_max = {0, 1},
                              .pivot = {0, 1},
                              .anchored = {40, -60},
                              .size_delta = {400, 300}});
    inset =
        &lay_out_element("Inset", &panel->object(),
                         {.anchor_min = {0, 0}, .anchor_max = {1, 1}, .size_delta = {-20, -20}});
    corner = &lay_out_element("Corner", &inset->object(),
                              {.anchor_min = {1, 0},
                               .anchor_max = {1, 0},
                               .pivot = {1, 0},
                               .anchored = {-10, 10},
                               .size_delta = {50, 50}});
  }
  rect_transform& lay_out_element(const std::string& name, scene_object* parent, const layout& l) {
    return *element(name, parent, l).get_component<rect_transform>();
  }
  rect_transform *panel, *inset, *corner;
};

// The panel's pivot lands at pixel (20, 1140): 40 units right and 60 down from (0, 1170), halved.
// Its 400 x 300 units become 200 x 150 pixels, so its lower edge is 1140 - 150 = 990.
TEST_F(Layout, NestedRectanglesLandOnTheScaledScreen) {
  e.step(test::frame_time);
  EXPECT_FLOAT_EQ(main_canvas->scale(), 0.5f);
  // The canvas is 1080 x 2340 units on a 540 x 1170 screen; its top left is pixel (0, 1170).
  expect_rect(root->get_component<rect_transform>()->world_rect(), {0, 0, 540, 1170});
  expect_rect(panel->world_rect(), {20, 990, 200, 150});
  expect_rect(inset->world_rect(), {25, 995, 190, 140});
  // The inset's lower right is pixel (215, 995). The anchored (-10, 10) moves the pivot to (210,
  // 1000), and 25 pixels of width put the left edge at 185.
  expect_rect(corner->world_rect(), {185, 1000, 25, 25});
  // Size and offsets are in canvas units, not pixels: the 400 x 300 panel less the size delta of
  // 20 gives 380 x 280.
  expect_near(inset->size(), {380, 280});
  expect_near(inset->offset_min(), {10, 10});
  expect_near(inset->offset_max(), {-10, -10});
}

TEST_F(Layout, AScreenChangeKeepsAnchoredPositions) {
  e.step(test::frame_time);
  e.screen = {1080, 1170};  // twice as wide: matching the width, the scale becomes 1
  // The new screen size takes effect on this step, which fits the canvas again.
  e.step(test::frame_time);
  EXPECT_FLOAT_EQ(main_canvas->scale(), 1.0f);
  expect_near(panel->anchored_position(), {40, -60});
  expect_near(corner->anchored_position(), {-10, 10});
  // The canvas is now 1080 x 1170 units at scale 1, so the panel's top is 1170 - 60 = 1110 and its
  // bottom 1110 - 300 = 810.
  expect_rect(panel->world_rect(), {40, 810, 400, 300});
  expect_rect(inset->world_rect(), {50, 820, 380, 280});
  expect_rect(corner->world_rect(), {370, 830, 50, 50});
}

TEST_F(Layout, MovingTheTransformMovesTheElementAndItsAnchoredPosition) {
  e.step(test::frame_time);
  auto& t = corner->transform();
  // Local position is in canvas units and feeds back into the anchored position: (-10, 10) plus
  // (-30, 20) gives (-40, 30). No step follows in this test, so the rectangles must be up to date
  // right after a setter.
  t.set_local_position(t.local_position() + vec3{-30, 20, 0});
  expect_near(corner->anchored_position(), {-40, 30});
  expect_rect(corner->world_rect(), {170, 1010, 25, 25});

  corner->set_anchored_position({0, 0});
  expect_rect(corner->world_rect(), {190, 995, 25, 25});
  // Scale and rotation of the transform count too: half size about the pivot,
  // then a quarter turn about the pivot (the lower right corner).
  t.set_local_scale({0.5f, 0.5f, 1});
  // The pivot stays at pixel (215, 995), so halving 25 pixels moves the left edge to 215 - 12.5 =
  // 202.5 and leaves the bottom in place.
  expect_rect(corner->world_rect(), {202.5f, 995, 12.5f, 12.5f});
  t.set_local_scale({1, 1, 1});
  t.set_local_euler_angles({0, 0, 90});
  // The square reached left and up from its pivot. A counterclockwise quarter turn makes it reach
  // left and down, so it covers y from 970 to 995.
  expect_rect(corner->world_rect(), {190, 970, 25, 25});
}

TEST_F(Layout, ChangingAnchorsPivotOrSizeKeepsAnchoredPositionsBelow) {
  e.step(test::frame_time);
  // The panel grows away from its pivot at the upper left: the top stays at 1140 and the bottom
  // drops to 1140 - 250 = 890. The corner follows its anchor while its own anchored position is
  // unchanged.
  panel->set_size_delta({600, 500});
  expect_near(corner->anchored_position(), {-10, 10});
  expect_rect(panel->world_rect(), {20, 890, 300, 250});
  expect_rect(corner->world_rect(), {285, 900, 25, 25});

  panel->set_pivot({0.5f, 0.5f});  // the panel's centre moves to where its corner was
  expect_near(panel->anchored_position(), {40, -60});
  expect_rect(panel->world_rect(), {-130, 1015, 300, 250});

  // The inset keeps its size delta, so its width is half the panel's 300 pixels less 10, or 140.
  // The corner is anchored to the inset's right edge and moves left with it.
  inset->set_anchor_max({0.5f, 1});
  expect_rect(inset->world_rect(), {-125, 1020, 140, 240});
  expect_rect(corner->world_rect(), {-15, 1025, 25, 25});
}

TEST_F(Layout, OffsetsMoveSingleEdges) {
  e.step(test::frame_time);
  // An offset moves one edge and leaves the opposite one: the left edge goes to 20 + 15 = 35 while
  // the right stays at 215, which leaves a width of 180.
  inset->set_offset_min({30, 10});
  expect_rect(inset->world_rect(), {35, 995, 180, 140});
  inset->set_offset_max({-10, -50});
  expect_rect(inset->world_rect(), {35, 995, 180, 120});
  expect_near(inset->offset_min(), {30, 10});
  expect_near(inset->offset_max(), {-10, -50});
}

TEST_F(Layout, ScreenPointsMapIntoTheElement) {
  e.step(test::frame_time);
  vec2 local;
  // The result is in canvas units from the pivot at pixel (210, 1000): (185 - 210) / 0.5 = -50.
  ASSERT_TRUE(corner->screen_to_local({185, 1000}, local));
  expect_near(local, {-50, 0});  // the lower left corner; the pivot is lower right
  EXPECT_TRUE(corner->contains_screen_point({200, 1010}));
  EXPECT_FALSE(corner->contains_screen_point({184, 1010}));
  // With zero scale the mapping from screen to element has no inverse, so the conversion must
  // report failure, and no point counts as inside.
  corner->transform().set_local_scale({0, 0, 1});
  EXPECT_FALSE(corner->screen_to_local({185, 1000}, local));
  EXPECT_FALSE(corner->contains_screen_point({185, 1000}));
}

struct scale_case {
  canvas_scale_mode mode;
  vec2 screen;
  float match;
  float scale;
};

TEST(CanvasScale, FollowsTheScreenAgainstTheReferenceResolution) {
  using m = canvas_scale_mode;
  // The reference is 1080 x 2340. A match of 0 takes the width ratio, 1 the height ratio, and
  // values between blend them geometrically: at 4320 x 1170 the ratios are 4 and 0.5, and their
  // product's square root is sqrt(2).
  const scale_case cases[] = {
      {m::scale_with_screen_size, {1080, 2340}, 0, 1},
      {m::scale_with_screen_size, {540, 1170}, 0, 0.5f},
      {m::scale_with_screen_size, {2160, 2340}, 0, 2},
      {m::scale_with_screen_size, {2160, 2340}, 1, 1},
      {m::scale_with_screen_size, {2160, 2340}, 0.5f, std::sqrt(2.0f)},
      // Twice as wide and half as high: the blend keeps the scale.
      {m::scale_with_screen_size, {2160, 1170}, 0.5f, 1},
      {m::scale_with_screen_size, {4320, 1170}, 0.5f, std::sqrt(2.0f)},
      {m::constant_pixel_size, {540, 1170}, 0, 1.5f},
  };
  scene s;
  auto& o = s.create("Canvas");
  auto* c = o.add_component<canvas>();
  // This factor counts in constant pixel mode alone; the other rows expect scales that ignore it.
  c->scale_factor = 1.5f;
  for (auto& k : cases) {
    c->scale_mode = k.mode;
    c->match_width_or_height = k.match;
    EXPECT_NEAR(c->scale_for(k.screen), k.scale, 1e-5f)
        << k.screen.x << " x " << k.screen.y << ", match " << k.match;
    c->fit(screen_info{static_cast<int>(k.screen.x), static_cast<int>(k.screen.y)});
    auto* r = o.get_component<rect_transform>();
    ASSERT_NE(r, nullptr);
    // Units times scale must give back the screen, whatever the mode.
    expect_near(r->size() * k.scale, k.screen);
    expect_rect(r->world_rect(), {0, 0, k.screen.x, k.screen.y});
  }
}

TEST(CanvasScale, ANestedCanvasIsLaidOutByItsParent) {
  scene s;
  auto& top = s.create("Top");
  top.add_component<canvas>();
  top.get_component<canvas>()->fit(screen_info{540, 1170});
  auto& inner = s.create("Inner", &top);
  test::lay_out(inner, {.anchored = {100, 0}, .size_delta = {200, 200}});
  // The inner canvas must not stretch to the screen when fitted. It keeps its 200 x 200 units at
  // the parent's scale of 0.5, centred 50 pixels right of the middle at (320, 585).
  inner.add_component<canvas>()->fit(screen_info{540, 1170});
  EXPECT_FALSE(inner.get_component<canvas>()->is_root());
  expect_near(inner.get_component<rect_transform>()->anchored_position(), {100, 0});
  expect_rect(inner.get_component<rect_transform>()->world_rect(), {270, 535, 100, 100});
}

}  // namespace
}  // namespace bq

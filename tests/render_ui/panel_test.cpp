// Panels: where they cover the frame, their rounded corners, how canvas-group
// alpha blends them over the scene, how rect masks clip what is below them, and
// that the UI is drawn over the post-render strips.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/immediate_draw.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_mask.h"
#include "tests/render_ui/ui_frame.h"

namespace bq::test {
namespace {

const color32 panel_color = rgb(230, 240, 250);

// 160, 400 canvas units from the lower left, 400 x 200: pixels 40 to 139 across
// and 100 to 149 up, with corners of 32 units (8 pixels).
class Panels : public UiFrame {
 protected:
  image& the_panel(color32 c = panel_color, scene_object* parent = nullptr) {
    return panel("Panel", parent, {160, 400}, {400, 200}, c);
  }
};

TEST_F(Panels, CoverTheirRectangleWithRoundedCorners) {
  the_panel();
  texture t = frame();
  struct probe {
    int x, y;
    bool panel;
  };
  const probe probes[] = {
      {90, 125, true},   {40, 125, true},  {139, 125, true},  {90, 100, true},
      {90, 149, true},   {43, 103, true},  {136, 146, true},  {39, 125, false},
      {140, 125, false}, {90, 99, false},  {90, 150, false},  {40, 100, false},
      {139, 100, false}, {40, 149, false}, {139, 149, false}, {41, 101, false},
  };
  for (const probe& p : probes) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    EXPECT_TRUE(color_near(pixel(t, p.x, p.y), p.panel ? panel_color : background));
  }
  // On the curve the edge is soft: part panel, part background.
  color32 edge = pixel(t, 42, 102);
  EXPECT_TRUE(blend_of(edge, panel_color));
  EXPECT_GT(channel_distance(edge, background), 30) << testing::PrintToString(edge);
  EXPECT_GT(channel_distance(edge, panel_color), 30) << testing::PrintToString(edge);
  EXPECT_EQ(renderer->last_frame().ui_draw_calls, 1);
}

TEST_F(Panels, CornersFollowTheRadiusAndNeverPassHalfTheShorterSide) {
  the_panel();
  renderer->ui().builder().corner_radius = 0;
  texture square = frame();
  EXPECT_TRUE(color_near(pixel(square, 40, 100), panel_color));
  EXPECT_TRUE(color_near(pixel(square, 139, 149), panel_color));

  // A huge radius makes a pill: the ends are half circles of the height.
  renderer->ui().builder().corner_radius = 10000;
  texture pill = frame();
  EXPECT_TRUE(color_near(pixel(pill, 90, 100), panel_color));  // flat along the middle
  EXPECT_TRUE(color_near(pixel(pill, 40, 125), panel_color));  // the round end's tip
  EXPECT_TRUE(color_near(pixel(pill, 45, 104), background));   // cut well inside the corner
  EXPECT_TRUE(color_near(pixel(pill, 70, 125), panel_color));
}

TEST_F(Panels, BlendOverTheSceneByCanvasGroupAlpha) {
  struct group_case {
    const char* name;
    std::vector<float> group_alphas;  // outermost first, each on its own parent
    float color_alpha;
    float expected;
  };
  const group_case cases[] = {
      {"one group at half", {0.5f}, 1, 0.5f},
      {"nested halves multiply", {0.5f, 0.5f}, 1, 0.25f},
      {"group and colour alpha multiply", {0.5f}, 0.5f, 0.25f},
      {"opaque group", {1}, 1, 1},
  };
  for (const group_case& c : cases) {
    SCOPED_TRACE(c.name);
    scene_object* parent = root;
    std::vector<scene_object*> made;
    for (float a : c.group_alphas) {
      parent = &element("Group", parent, {}, {1080, 2340});
      parent->add_component<canvas_group>()->alpha = a;
      made.push_back(parent);
    }
    auto& img = the_panel(panel_color, parent);
    img.color.a = c.color_alpha;
    texture t = frame();
    EXPECT_TRUE(color_near(pixel(t, 90, 125), mix_over_background(panel_color, c.expected), 3));
    EXPECT_TRUE(color_near(pixel(t, 90, 160), background));
    e.scene().destroy(*made.front());
  }
}

TEST_F(Panels, InvisibleGraphicsCostNoDrawCall) {
  auto& img = the_panel();
  img.color.a = 0;
  texture t = frame();
  EXPECT_TRUE(color_near(pixel(t, 90, 125), background));
  EXPECT_EQ(renderer->last_frame().ui_draw_calls, 0);
  img.color.a = 1;
  img.enabled = false;
  frame();
  EXPECT_EQ(renderer->last_frame().ui_draw_calls, 0);
}

TEST_F(Panels, RectMaskClipsWhatIsBelowIt) {
  // The viewport is pixels 40 to 139 by 100 to 149; its child sticks out 20
  // pixels on every side, and a grandchild further still.
  auto& viewport = element("Viewport", nullptr, {160, 400}, {400, 200});
  auto* mask = viewport.add_component<rect_mask>();
  const color32 child_color = rgb(250, 120, 40), grandchild_color = rgb(60, 220, 90);
  auto& child = panel("Child", &viewport, {-80, -80}, {560, 360}, child_color);
  panel("Grandchild", &child.object(), {0, 0}, {720, 120}, grandchild_color);
  renderer->ui().builder().corner_radius = 0;

  texture clipped = frame();
  EXPECT_TRUE(color_near(pixel(clipped, 90, 140), child_color));
  EXPECT_TRUE(color_near(pixel(clipped, 41, 101), grandchild_color));  // its own lower left corner
  EXPECT_TRUE(color_near(pixel(clipped, 139, 105), grandchild_color));
  for (auto [x, y] : {std::pair{39, 125}, {140, 125}, {90, 99}, {90, 150}, {25, 85}, {175, 105}})
    EXPECT_TRUE(color_near(pixel(clipped, x, y), background)) << x << "," << y;
  EXPECT_EQ(renderer->last_frame().ui_draw_calls, 1);  // everything lies inside the one clip

  mask->enabled = false;
  texture open = frame();
  EXPECT_TRUE(color_near(pixel(open, 25, 125), child_color));
  EXPECT_TRUE(color_near(pixel(open, 175, 105), grandchild_color));
}

// Paints a full-height red strip from the camera's post-render hook.
class strip_painter : public component {
  BQ_COMPONENT(strip_painter)
 public:
  void on_post_render() {
    const color red{1, 0, 0, 1};
    engine().immediate->quad({{0, 0}, red}, {{0, 585}, red}, {{100, 585}, red}, {{100, 0}, red});
  }
};

TEST_F(Panels, DrawOverThePostRenderStrips) {
  e.scene().find("Main Camera")->add_component<strip_painter>();
  the_panel();
  texture t = frame();
  EXPECT_TRUE(color_near(pixel(t, 20, 125), rgb(255, 0, 0)));
  EXPECT_TRUE(color_near(pixel(t, 90, 125), panel_color));
  EXPECT_EQ(renderer->last_frame().draw_calls, 2);
}

}  // namespace
}  // namespace bq::test

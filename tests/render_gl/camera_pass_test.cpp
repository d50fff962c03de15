// Cameras: backgrounds, the order they draw in, where parts land on screen under
// both projections, and the frame following the screen's size.
#include <gtest/gtest.h>

#include <string>

#include "tests/render_gl/gl_scene.h"

namespace bq::test {
namespace {

using CameraPass = GlScene;

TEST_F(CameraPass, ClearsEveryPixelToTheBackground) {
  for (color32 background : {rgb(30, 50, 70), rgb(255, 255, 255)}) {
    SCOPED_TRACE(testing::PrintToString(background));
    clear_scene();
    add_camera(background);
    texture t = frame();
    ASSERT_EQ(t.width, 160);
    ASSERT_EQ(t.height, 320);
    int wrong = 0;
    for (auto p : t.pixels) wrong += !color_near(p, background, 1);
    EXPECT_EQ(wrong, 0) << "first pixel " << testing::PrintToString(t.pixels[0]);
  }
}

struct pose_case {
  const char* name;
  bool orthographic;
  vec3 position;
  quat rotation;
};

// Unlit cubes of distinct colours at spread positions, seen from several poses:
// points inside each cube's silhouette show its colour and points well beside it
// show the background, where camera::world_to_screen_point puts them.
TEST_F(CameraPass, PartsLandWhereTheCameraProjectsThem) {
  const vec3 target{0, 0, 2};
  const quat above_left = quat::euler(15, 25, 0);
  const pose_case poses[] = {
      {"orthographic, ahead", true, {0, 0, -10}, {}},
      {"perspective, ahead", false, {0, 0, -10}, {}},
      {"perspective, from the right", false, {14, 0, 2}, quat::euler(0, -90, 0)},
      {"orthographic, from above left", true, target - above_left * vec3{0, 0, 14}, above_left},
      {"perspective, from above left", false, target - above_left * vec3{0, 0, 14}, above_left},
  };
  struct part {
    vec3 position;
    color32 color;
  };
  const part parts[] = {{{0, 0, 2}, rgb(220, 40, 40)},
                        {{-1.2f, 5.5f, 0}, rgb(40, 200, 60)},
                        {{1.2f, -5.5f, 4}, rgb(250, 210, 30)}};
  const color32 background = rgb(30, 50, 70);
  for (auto& pose : poses) {
    SCOPED_TRACE(pose.name);
    clear_scene();
    auto& cam = add_camera(background, pose.orthographic, pose.position, pose.rotation);
    for (auto& p : parts) add_part(cube(), make_material(shader_kind::unlit, p.color), p.position);
    texture t = frame();
    vec3 right = cam.transform().right(), up = cam.transform().up();
    for (auto& p : parts) {
      // Parts near the screen's edge may have probes off the screen, but not their middle.
      ASSERT_TRUE(on_screen(t, cam.world_to_screen_point(p.position)));
      for (vec3 d : {vec3{}, right * 0.6f, right * -0.6f, up * 0.6f, up * -0.6f}) {
        vec3 sp = cam.world_to_screen_point(p.position + d);
        if (!on_screen(t, sp)) continue;
        EXPECT_TRUE(color_near(pixel(t, sp), p.color)) << "inside, at " << sp.x << "," << sp.y;
      }
      for (vec3 d : {right * 2.5f, right * -2.5f, up * 2.5f, up * -2.5f}) {
        vec3 sp = cam.world_to_screen_point(p.position + d);
        if (!on_screen(t, sp)) continue;
        EXPECT_TRUE(color_near(pixel(t, sp), background)) << "beside, at " << sp.x << "," << sp.y;
      }
    }
  }
}

struct order_case {
  const char* name;
  float first_depth, second_depth;
  bool second_clears;
  color32 background;  // left where no part is
};

// Two cameras on one spot, a red one and a blue one, both seeing the same part.
TEST_F(CameraPass, CamerasDrawInIncreasingDepth) {
  const color32 red = rgb(200, 30, 30), blue = rgb(30, 30, 200), part_color = rgb(240, 240, 40);
  const order_case cases[] = {
      {"second on top, clearing", 0, 1, true, blue},
      {"first on top, clearing", 1, 0, true, red},
      {"second on top, not clearing", 0, 1, false, red},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear_scene();
    auto& first = add_camera(red);
    first.depth = c.first_depth;
    auto& second = add_camera(blue);
    second.depth = c.second_depth;
    second.clear_background = c.second_clears;
    add_part(cube(), make_material(shader_kind::unlit, part_color));
    texture t = frame();
    EXPECT_TRUE(color_near(pixel(t, 5, 5), c.background));
    EXPECT_TRUE(color_near(pixel(t, first.world_to_screen_point({})), part_color));
  }
}

TEST_F(CameraPass, InactiveAndDisabledCamerasDoNotDraw) {
  const color32 under = rgb(90, 10, 10), over = rgb(10, 10, 90);
  add_camera(under).depth = 0;
  auto& top = add_camera(over);
  top.depth = 1;
  EXPECT_TRUE(color_near(pixel(frame(), 80, 160), over));
  top.enabled = false;
  EXPECT_TRUE(color_near(pixel(frame(), 80, 160), under));
  top.enabled = true;
  top.object().set_active(false);
  EXPECT_TRUE(color_near(pixel(frame(), 80, 160), under));
}

struct size_case {
  screen_info screen;
  int width, height;  // of the frame
};

TEST_F(CameraPass, FrameFollowsTheScreenSize) {
  const color32 background = rgb(30, 50, 70), part_color = rgb(40, 200, 60);
  auto& cam = add_camera(background);
  add_part(cube(), make_material(shader_kind::unlit, part_color));
  // A minimized window reports an empty screen; the frame keeps one pixel.
  const size_case cases[] = {
      {{160, 320}, 160, 320}, {{96, 48}, 96, 48}, {{160, 320}, 160, 320}, {{0, 0}, 1, 1}};
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.width << "x" << c.screen.height);
    screen = c.screen;
    texture t = frame();
    EXPECT_EQ(t.width, c.width);
    EXPECT_EQ(t.height, c.height);
    ASSERT_EQ(t.pixels.size(), static_cast<size_t>(c.width * c.height));
    if (c.width > 1) {
      EXPECT_TRUE(color_near(pixel(t, cam.world_to_screen_point({})), part_color));
      EXPECT_TRUE(color_near(pixel(t, 0, 0), background));
    }
  }
}

}  // namespace
}  // namespace bq::test

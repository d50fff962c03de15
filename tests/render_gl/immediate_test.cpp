// Post-render drawing in screen pixels: through the engine onto the real frame,
// and recorded by the null backend when there is no screen.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.h"
#include "platform/render/immediate_draw.h"
#include "tests/render_gl/gl_scene.h"
#include "tests/support/fixture.h"

namespace bq::test {
namespace {

// Draws its strip from the camera's post-render hook, or from update when told to.
class strip_painter : public component {
  BQ_COMPONENT(strip_painter)
 public:
  std::vector<immediate_vertex> strip;
  bool in_update = false;
  void update() {
    if (in_update) paint();
  }
  void on_post_render() {
    if (!in_update) paint();
  }

 private:
  void paint() {
    if (auto* d = engine().immediate) d->triangle_strip(strip);
  }
};

const color32 background = rgb(30, 50, 70), part_color = rgb(240, 200, 40);
const color red{1, 0, 0, 1}, blue{0, 0, 1, 1};

// Pixels 20 to 59 across and 40 to 99 up, red on the left edge, blue on the right.
std::vector<immediate_vertex> rectangle_strip() {
  return {{{20, 40}, red}, {{20, 100}, red}, {{60, 40}, blue}, {{60, 100}, blue}};
}

class Immediate : public GlScene {
 protected:
  void SetUp() override {
    GlScene::SetUp();
    if (!renderer) return;
    e.screen = screen;
    e.set_renderer(renderer.get());
    auto& cam_object = e.scene().create("Main Camera");
    cam_object.transform().set_position({0, 0, -10});
    auto* cam = cam_object.add_component<camera>();
    cam->orthographic = true;
    cam->orthographic_size = 8;
    cam->background_color = to_color(background);
    painter = cam_object.add_component<strip_painter>();
    painter->strip = rectangle_strip();
    // A part under the strip: the strip is drawn over the scene.
    auto& part = e.scene().create("part");
    part.transform().set_position(cam->screen_to_world_point({40, 70, 10}));
    part.transform().set_local_scale({4, 4, 4});  // pixels 0 to 79 across, 30 to 109 up
    auto* r = part.add_component<mesh_renderer>();
    r->mesh = cube();
    r->set_shared_material(make_material(shader_kind::unlit, part_color));
  }
  texture step() { return step_and_capture(e, *renderer, frame_time); }

  engine e;
  strip_painter* painter = nullptr;
};

TEST_F(Immediate, StripCoversThePixelsItWasGiven) {
  texture t = step();
  struct probe {
    int x, y;
    bool inside;
  };
  const probe probes[] = {{20, 40, true},  {59, 40, true},  {20, 99, true},
                          {59, 99, true},  {40, 70, true},  {19, 70, false},
                          {60, 70, false}, {40, 39, false}, {40, 100, false}};
  for (auto& p : probes) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    color32 c = pixel(t, p.x, p.y);
    bool strip_colour = c.g < 10 && c.r + c.b > 240;
    EXPECT_EQ(strip_colour, p.inside) << testing::PrintToString(c);
  }
  // Colours run between the vertices, from red on the left to blue on the right.
  color32 left = pixel(t, 21, 70), right = pixel(t, 58, 70);
  EXPECT_GT(left.r, 230);
  EXPECT_LT(left.b, 25);
  EXPECT_GT(right.b, 230);
  EXPECT_LT(right.r, 25);
  // The part the strip covers shows around it.
  EXPECT_TRUE(color_near(pixel(t, 40, 36), part_color));
  EXPECT_TRUE(color_near(pixel(t, 120, 70), background));
  EXPECT_EQ(renderer->last_frame().draw_calls, 2);
}

TEST_F(Immediate, QuadTakesItsCornersInOrderAround) {
  painter->enabled = false;
  auto* draw = e.scene().context.immediate;
  ASSERT_NE(draw, nullptr);
  renderer->render(e.scene(), e.screen);
  draw->quad({{10, 10}, red}, {{10, 30}, red}, {{30, 30}, red}, {{30, 10}, red});
  renderer->finish_frame();
  texture t;
  ASSERT_TRUE(renderer->capture(t));
  for (auto [x, y] : {std::pair{10, 10}, {29, 10}, {10, 29}, {29, 29}, {20, 20}})
    EXPECT_TRUE(color_near(pixel(t, x, y), rgb(255, 0, 0))) << x << "," << y;
  EXPECT_TRUE(color_near(pixel(t, 30, 20), background));

  // After the frame is finished nothing more is drawn into it.
  draw->quad({{100, 200}, red}, {{100, 220}, red}, {{120, 220}, red}, {{120, 200}, red});
  ASSERT_TRUE(renderer->capture(t));
  EXPECT_TRUE(color_near(pixel(t, 110, 210), background));
}

TEST_F(Immediate, StripsOnlyShowWhenDrawnAfterTheScene) {
  painter->in_update = true;
  texture t = step();
  EXPECT_TRUE(color_near(pixel(t, 40, 50), part_color));
  EXPECT_EQ(renderer->last_frame().draw_calls, 1);
}

// Without a screen the null backend keeps what each frame drew.
TEST(ImmediateRecorder, KeepsTheStripsOfTheLastFrame) {
  engine e;
  auto* painter = e.scene().create("Main Camera").add_component<strip_painter>();
  e.scene().find("Main Camera")->add_component<camera>();
  painter->strip = rectangle_strip();
  auto& recorded = static_cast<null_backend&>(e.renderer()).recorded;

  run_frames(e, 2);
  ASSERT_EQ(recorded.strips.size(), 1u);
  EXPECT_EQ(recorded.strips[0], rectangle_strip());

  painter->strip.resize(2);  // too short to make a triangle
  run_frames(e, 1);
  EXPECT_TRUE(recorded.strips.empty());

  painter->strip = rectangle_strip();
  painter->in_update = true;  // before the scene is drawn
  run_frames(e, 1);
  EXPECT_TRUE(recorded.strips.empty());
}

TEST(ImmediateRecorder, FollowsTheRendererTheEngineUses) {
  engine e;
  null_backend other;
  ASSERT_NE(e.scene().context.immediate, nullptr);
  e.set_renderer(&other);
  EXPECT_EQ(e.scene().context.immediate, &other.recorded);
  e.set_scene(std::make_unique<scene>());
  EXPECT_EQ(e.scene().context.immediate, &other.recorded);
}

}  // namespace
}  // namespace bq::test

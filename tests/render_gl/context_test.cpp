// The renderer apart from its context: failures reported as text, and two
// renderers on their own contexts in one process.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/backends/gl/gles_renderer.h"
#include "tests/render_gl/gl_scene.h"

namespace bq::test {
namespace {

// Fails make_current every time with a fixed text, so the test below needs no display and can
// extend plain TEST rather than the fixture.
class refusing_context : public gl_context {
 public:
  bool make_current(std::string& error) override {
    error = "the window is gone";
    return false;
  }
  std::string name() const override { return "refusing"; }
};

TEST(Context, RendererReportsAContextItCannotUse) {
  std::string error;
  EXPECT_EQ(gles_renderer::create(std::make_unique<refusing_context>(), error), nullptr);
  // The renderer's own prefix comes first, then the context's text unchanged, so both must survive
  // in one string.
  EXPECT_EQ(error, "the GL context cannot be made current: the window is gone");
}

using TwoRenderers = GlScene;

TEST_F(TwoRenderers, EachDrawsItsOwnFrame) {
  std::string error;
  auto second = make_offscreen_renderer(error);
  ASSERT_NE(second, nullptr) << error;
  add_camera(rgb(30, 50, 70));
  scene other;
  screen_info small{40, 20};
  // The scene holds a pointer to the size, so this one must not share the fixture's 160x320
  // screen.
  other.context.screen = &small;
  other.create("Camera").add_component<camera>()->background_color = to_color(rgb(255, 255, 255));

  // The calls alternate between the renderers on purpose: each one must work on its own context
  // although the other was used just before.
  renderer->render(s, screen);
  second->render(other, small);
  renderer->finish_frame();
  second->finish_frame();
  texture a, b;
  ASSERT_TRUE(renderer->capture(a));
  ASSERT_TRUE(second->capture(b));
  EXPECT_EQ(a.width, 160);
  EXPECT_EQ(b.width, 40);
  // Neither scene has parts, so the middle pixel of each frame shows its camera's background.
  EXPECT_TRUE(color_near(pixel(a, 80, 160), rgb(30, 50, 70)));
  EXPECT_TRUE(color_near(pixel(b, 20, 10), rgb(255, 255, 255)));
  EXPECT_NE(renderer->name().find("EGL"), std::string::npos) << renderer->name();
}

}  // namespace
}  // namespace bq::test

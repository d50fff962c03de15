// The labels of the generated body as the real renderer draws them: with the
// labels on over the white background, black lettering and the leader's dot
// show beside the heart, where the plain view had none.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "navigation/SmoothOrbitViewchanger12.h"
#include "platform/ui/leader_line.h"
#include "platform/ui/world_anchor.h"
#include "tests/render_gl/gl_scene.h"
#include "tests/support/model_scene.h"

namespace bq::test {
namespace {

bool inked(color32 c) { return c.r < 50 && c.g < 50 && c.b < 50; }

int inked_pixels(const texture& t, const rect& area) {
  int n = 0;
  for (int y = std::max(0, int(area.y)); y < std::min(t.height, int(area.y + area.height)); ++y)
    for (int x = std::max(0, int(area.x)); x < std::min(t.width, int(area.x + area.width)); ++x)
      n += inked(pixel(t, x, y));
  return n;
}

class BodyLabels : public GlScene {
 protected:
  void SetUp() override {
    GlScene::SetUp();
    if (!renderer) return;
    ASSERT_TRUE(std::filesystem::exists(generated_dir / "body/body_labels.json"))
        << "the build did not generate the body labels";
    m = std::make_unique<model_scene>(model_scene::body::generated);
    m->e.screen = {540, 1170};
    // The whole body, as the home view shows it; only the frames looked at are drawn.
    m->settle();
    m->get<SmoothOrbitViewchanger12>("G_isolet").onclick();
    run_seconds(m->e, 2);
  }
  texture frame() { return step_and_capture(m->e, *renderer, frame_time); }

  std::unique_ptr<model_scene> m;
};

TEST_F(BodyLabels, BlackLetteringShowsBesideTheHeartOnTheWhiteBackground) {
  m->press_button("Canvas/Toolbar/Background");
  frame();
  texture plain = frame();

  m->press_button("Canvas/Toolbar/Labels");
  frame();
  texture labelled = frame();

  auto& label = m->get("Canvas/Labels Black/Heart label");
  ASSERT_TRUE(label.active_in_hierarchy());
  ASSERT_FALSE(m->get("Canvas/Labels White").active_self());
  auto& anchor = *label.get_component<world_anchor>();
  ASSERT_TRUE(anchor.shown());
  vec3 heart = m->get("Heart").transform().position() + label.get_component<leader_line>()->offset;
  vec3 dot = m->cam().world_to_screen_point(heart);
  ASSERT_TRUE(on_screen(labelled, dot));

  // The dot on the heart is black now.
  EXPECT_TRUE(inked(pixel(labelled, dot))) << testing::PrintToString(pixel(labelled, dot));
  EXPECT_FALSE(inked(pixel(plain, dot)));

  // The text begins within a fifth of the screen's width of the heart, and is written in black.
  rect text = label.get_component<rect_transform>()->world_rect();
  float reach = std::max({text.x - dot.x, dot.x - (text.x + text.width), 0.0f});
  EXPECT_LT(reach, 540 / 5.0f);
  int before = inked_pixels(plain, text), after = inked_pixels(labelled, text);
  EXPECT_GT(after, before + 30) << "dark pixels in the label: " << before << " then " << after;
}

}  // namespace
}  // namespace bq::test

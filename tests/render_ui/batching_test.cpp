// A phone screen of bars, a masked list of rows with labels and icons, and a
// few sprites: what the UI pass costs in draw calls.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/rect_mask.h"
#include "tests/render_ui/ui_frame.h"

namespace bq::test {
namespace {

// Lays out a screen of 1080 by 2340 canvas units, renders it and reads how many draw calls the UI
// pass took. The first test expects panels, text and icons to fit in one call; the second adds
// sprites and expects a new call only where the sprite texture changes along the drawing order.
// Sampled pixels confirm that the batched graphics still appear.
const color32 bar = rgb(250, 250, 252), row = rgb(236, 240, 246), text = rgb(30, 30, 40),
              accent = rgb(40, 110, 220);

class Batching : public UiFrame {
 protected:
  void SetUp() override {
    UiFrame::SetUp();
    if (!renderer) return;
    top_bar = &panel("Top bar", nullptr, {0, 2140}, {1080, 200}, bar).object();
    label("Back", nullptr, {20, 2160}, {160, 160}, "Material Icons", "\uE5C4", accent);
    label("Title", nullptr, {200, 2160}, {700, 160}, "Noto Sans", "Skeletal system", text, 64);
    list = &element("List", nullptr, {0, 300}, {1080, 1800});
    list->add_component<rect_mask>();
    for (int i = 0; i < 8; ++i) {
      // Rows run downward, 220 apart and 200 tall: row 0 starts at 1800 - 220 = 1580 and row 7 at
      // 40, so all eight fit inside the masked list.
      float y = 1800 - static_cast<float>(i + 1) * 220;
      auto& r = panel("Row", list, {40, y}, {1000, 200}, row);
      label("Name", &r.object(), {40, 0}, {700, 200}, "Noto Sans", "Bone " + std::to_string(i),
            text, 56)
          .alignment = text_alignment::middle_left;
      label("Chevron", &r.object(), {840, 20}, {160, 160}, "Material Icons", "\uE5CC", accent);
    }
    bottom_bar = &panel("Bottom bar", nullptr, {0, 0}, {1080, 280}, bar).object();
    const char* icons[] = {"\uE88A", "\uE8B6", "\uE3B0", "\uE8B8"};
    for (int i = 0; i < 4; ++i)
      label("Tab", nullptr, {60 + 270.0f * static_cast<float>(i), 60}, {160, 160}, "Material Icons",
            icons[i], accent);
  }
  // The region spans the whole one-pixel texture, and the white image colour leaves it untinted.
  image& sprite_image(std::shared_ptr<const texture> t, scene_object* parent, vec2 at) {
    auto s = std::make_shared<sprite>();
    s->texture = std::move(t);
    s->region = {0, 0, 1, 1};
    auto& img = panel("Sprite", parent, at, {120, 120}, rgb(255, 255, 255));
    img.sprite = std::move(s);
    return img;
  }
  static std::shared_ptr<const texture> one_pixel(color32 c) {
    return std::make_shared<texture>(texture{"pixel", 1, 1, {c}});
  }

  scene_object *top_bar = nullptr, *list = nullptr, *bottom_bar = nullptr;
};

TEST_F(Batching, PanelsLabelsIconsAndMasksShareOneDrawCall) {
  texture t = frame();
  const ui_batch& batch = renderer->ui().last_batch();
  EXPECT_EQ(renderer->last_frame().ui_draw_calls, 1);
  EXPECT_EQ(renderer->last_frame().draw_calls, 1);  // nothing else in the scene
  // A quad has 4 vertices and 2 triangles, so the triangles are half the vertices and the quads a
  // quarter.
  EXPECT_EQ(renderer->last_frame().triangles, static_cast<int64_t>(batch.vertices().size() / 2));
  EXPECT_GT(batch.vertices().size() / 4, 70u);  // 32 graphics, most of them several glyphs
  EXPECT_TRUE(color_near(pixel(t, 20, 5), bar));
  EXPECT_TRUE(color_near(pixel(t, 135, 540), bar));
}

TEST_F(Batching, EachChangeOfSpriteTextureStartsADrawCall) {
  auto a = one_pixel(rgb(200, 40, 40)), b = one_pixel(rgb(40, 200, 40));
  sprite_image(a, top_bar, {900, 40});
  frame();
  EXPECT_EQ(renderer->last_frame().ui_draw_calls, 1);  // one texture: still one run

  sprite_image(b, list, {40, 40});
  // The textures now run a, b, a. The last sprite cannot join the first across b, so two textures
  // cost 3 calls.
  sprite_image(a, bottom_bar, {900, 80});  // top bar, rows, list sprite, bottom bar
  texture t = frame();
  EXPECT_EQ(renderer->last_frame().ui_draw_calls, 3);
  // Four canvas units make a pixel: this sprite spans 900 to 1020 across and 2180 to 2300 up,
  // which puts its centre at pixel 240, 560.
  EXPECT_TRUE(color_near(pixel(t, 240, 560), rgb(200, 40, 40)));
  EXPECT_TRUE(color_near(pixel(t, 25, 100), rgb(40, 200, 40)));
}

}  // namespace
}  // namespace bq::test

// Labels: text in each of the viewer's scripts, the legacy Hindi captions and
// icons drawn from the glyph atlas in the label's colour inside its rectangle,
// and the atlas kept in step with the glyphs it gains.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/text/utf8.h"
#include "tests/render_ui/ui_frame.h"

namespace bq::test {
namespace {

const color32 ink = rgb(250, 210, 40);

// 40 to 1040 canvas units across and 1000 to 1400 up: pixels 10 to 259 by 250 to 349.
class Labels : public UiFrame {
 protected:
  text_label& caption(const std::string& family, const std::string& text) {
    return label("Label", nullptr, {40, 1000}, {1000, 400}, family, text, ink);
  }
  // Every glyph the pass drew shows some ink in its own quad.
  void expect_ink_in_every_glyph(const texture& t) {
    int glyphs = 0;
    for (const ui_vertex *v = renderer->ui().last_batch().vertices().data(),
                         *end = v + renderer->ui().last_batch().vertices().size();
         v < end; v += 4) {
      if (v->fill != static_cast<float>(ui_fill::glyphs)) continue;
      ++glyphs;
      rect quad = rect::from_min_max(v[0].position, v[2].position);
      EXPECT_GT(count_ink(t, quad, ink).inside, 0)
          << "glyph at " << quad.x << "," << quad.y << " shows nothing";
    }
    EXPECT_GT(glyphs, 0);
  }
};

TEST_F(Labels, DrawInkInTheirColourInsideTheirRectangle) {
  struct text_case {
    const char* script;
    const char* family;
    const char* text;
  };
  const text_case cases[] = {
      {"Latin", "Noto Sans", "Skeleton"},
      {"Devanagari", "Noto Sans Devanagari", "एक्सरे"},
      {"Chinese, through the fallback fonts", "Noto Sans", "X射線 其他"},
      {"legacy Hindi", "Kruti Dev 010", ",Dljs"},
      {"icon", "Material Icons", "\uE88A"},
  };
  take_log();
  for (const text_case& c : cases) {
    SCOPED_TRACE(c.script);
    auto& l = caption(c.family, c.text);
    texture t = frame();
    ink_count n = count_ink(t, on_screen(l), ink);
    EXPECT_GT(n.inside, 40);
    EXPECT_EQ(n.outside, 0);
    EXPECT_GT(n.full, 3);  // solid strokes take the colour itself
    EXPECT_EQ(n.off_color, 0);
    expect_ink_in_every_glyph(t);
    e.scene().destroy(l.object());
  }
  EXPECT_TRUE(take_log().empty());
}

TEST_F(Labels, LegacyHindiCaptionDrawsAsItsUnicodeText) {
  auto& l = caption("Kruti Dev 010", ",Dljs");
  texture legacy = frame();
  l.font = std::make_shared<font>(font{"Devanagari", "Noto Sans Devanagari"});
  l.text = "एक्सरे";
  texture unicode = frame();
  ASSERT_GT(count_ink(unicode, on_screen(l), ink).inside, 40);
  EXPECT_EQ(legacy.pixels, unicode.pixels);
  // Set in a Latin font the same characters are punctuation and letters.
  l.font = std::make_shared<font>(font{"Latin", "Noto Sans"});
  l.text = ",Dljs";
  EXPECT_NE(frame().pixels, legacy.pixels);
}

TEST_F(Labels, IconsAreTheirOwnGlyphs) {
  // Two icons drawing the same pixels would be the missing-glyph box twice.
  auto& l = caption("Material Icons", "\uE88A");  // home
  texture home = frame();
  l.text = "\uE8B6";  // search
  texture search = frame();
  for (const texture* t : {&home, &search}) {
    ink_count n = count_ink(*t, on_screen(l), ink);
    EXPECT_GT(n.full, 20);
    EXPECT_EQ(n.outside, 0);
  }
  EXPECT_NE(home.pixels, search.pixels);
}

TEST_F(Labels, FollowTheirAlignmentAndCanvasScale) {
  auto& l = caption("Noto Sans", "Heart");
  struct align_case {
    text_alignment alignment;
    bool left, right, top, bottom;  // which quarter of the rectangle holds ink
  };
  const align_case cases[] = {
      {text_alignment::upper_left, true, false, true, false},
      {text_alignment::lower_right, false, true, false, true},
      {text_alignment::middle_center, false, false, false, false},  // clear of every edge
  };
  frame();  // fits the canvas to the screen
  rect r = on_screen(l);
  const rect left{r.x, r.y, r.width * 0.25f, r.height},
      right{r.x + r.width * 0.75f, r.y, r.width * 0.25f, r.height};
  const rect bottom{r.x, r.y, r.width, r.height * 0.25f},
      top{r.x, r.y + r.height * 0.75f, r.width, r.height * 0.25f};
  for (const align_case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    l.alignment = c.alignment;
    texture t = frame();
    EXPECT_EQ(count_ink(t, left, ink).inside > 0, c.left);
    EXPECT_EQ(count_ink(t, right, ink).inside > 0, c.right);
    EXPECT_EQ(count_ink(t, top, ink).inside > 0, c.top);
    EXPECT_EQ(count_ink(t, bottom, ink).inside > 0, c.bottom);
  }

  // 128 canvas units are 32 pixels on this screen: the ink is about as tall as
  // the capitals of a 32 pixel font, not 128.
  l.alignment = text_alignment::middle_center;
  texture t = frame();
  int lowest = t.height, highest = -1;
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x)
      if (channel_distance(pixel(t, x, y), background) > 6) {
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
      }
  EXPECT_GE(highest - lowest + 1, 20);
  EXPECT_LE(highest - lowest + 1, 28);
}

TEST_F(Labels, NewGlyphsReachTheAtlasTexture) {
  auto& l = caption("Noto Sans", "Heart");
  frame();
  l.text = "Liquid bowl";  // glyphs the atlas did not hold
  texture t = frame();
  expect_ink_in_every_glyph(t);
}

TEST_F(Labels, KeepTheirGlyphsWhenTheAtlasGrowsMidFrame) {
  auto& first = caption("Noto Sans", "Skeleton");
  // Enough large glyphs after it to outgrow the atlas in the same frame.
  std::u32string many;
  for (char32_t c = 0x4E00; c < 0x4E00 + 160; ++c) many += c;
  // Below the screen's bottom third, its lines running off the screen.
  label("Many", nullptr, {0, 0}, {1080, 400}, "Noto Sans", code_points_to_utf8(many),
        rgb(200, 80, 80), 160)
      .alignment = text_alignment::upper_left;
  uint64_t size_before = renderer->ui().text().atlas().uv_version();
  texture grown = frame();
  ASSERT_NE(renderer->ui().text().atlas().uv_version(), size_before);
  texture settled = frame();

  ink_count n = count_ink(grown, on_screen(first), ink);
  EXPECT_GT(n.inside, 40);
  for (int y = 250; y < 350; ++y)
    for (int x = 0; x < grown.width; ++x)
      ASSERT_EQ(pixel(grown, x, y), pixel(settled, x, y)) << x << "," << y;
}

TEST_F(Labels, LayoutsAreKeptOnlyForLabelsStillDrawn) {
  auto& l = caption("Noto Sans", "Heart");
  auto& other = label("Other", nullptr, {40, 200}, {1000, 400}, "Noto Sans", "Lung", ink);
  frame();
  EXPECT_EQ(renderer->ui().builder().kept_layouts(), 2u);
  other.object().set_active(false);
  frame();
  EXPECT_EQ(renderer->ui().builder().kept_layouts(), 1u);
  e.scene().destroy(l.object());
  frame();
  EXPECT_EQ(renderer->ui().builder().kept_layouts(), 0u);
}

TEST_F(Labels, ReportAMissingFontOnceAndDrawInTheFallback) {
  take_log();
  auto& l = caption("Bellquist Imaginary Grotesk", "Liver");
  texture t = frame();
  frame();
  EXPECT_GT(count_ink(t, on_screen(l), ink).inside, 40);
  auto lines = take_log();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Bellquist Imaginary Grotesk"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace bq::test

/*
 * Lays out whole captions and checks the quads that would be drawn: where they lie on the screen,
 * and whether the atlas holds ink where their uv rectangles point. A text_system carries its glyph
 * atlas from one layout to the next, so the atlas versions tell a reused glyph from a newly
 * rendered one. Problems come back in the error string beside the result, which may still hold
 * quads.
 */
#include "platform/ui/text/text_system.h"

#include <gtest/gtest.h>

namespace bq {
namespace {

constexpr rect label{20, 40, 300, 120};

bool inside(const rect& r, const rect& outer) {
  return r.x >= outer.x && r.y >= outer.y && r.x + r.width <= outer.x + outer.width &&
         r.y + r.height <= outer.y + outer.height;
}

// Lines are aligned by their advances; ink may stick out a little past them, as
// Devanagari vowel signs at a word's end do.
constexpr float ink_overhang = 2;
rect with_overhang(const rect& r) {
  return {r.x - ink_overhang, r.y - ink_overhang, r.width + 2 * ink_overhang,
          r.height + 2 * ink_overhang};
}

// Coverage under the quad's uv rectangle: a quad that shows nothing is a bug.
int coverage_under(const glyph_atlas& atlas, const text_quad& q) {
  // uv runs from 0 to 1 over the atlas; adding 0.5 before the cast rounds to the nearest pixel, so
  // 63.999 from a float product gives 64 and not 63.
  int x0 = static_cast<int>(q.uv.x * atlas.width() + 0.5f);
  int y0 = static_cast<int>(q.uv.y * atlas.height() + 0.5f);
  int sum = 0;
  // The screen size serves as the size in the atlas too, which holds while one atlas pixel is
  // drawn to one screen pixel.
  for (int y = y0; y < y0 + static_cast<int>(q.screen.height); ++y)
    for (int x = x0; x < x0 + static_cast<int>(q.screen.width); ++x)
      sum += atlas.pixels()[static_cast<size_t>(y) * atlas.width() + x];
  return sum;
}

TEST(TextSystem, LaysOutEachLanguageInsideTheLabel) {
  text_system text;
  const std::pair<const char*, const char*> labels[] = {
      {"Noto Sans", "Skeletal system"},
      {"Noto Sans", "X射線 其他"},
      {"Kruti Dev 010", "vU; ,Dljs"},
      {"Noto Sans Devanagari", "अन्य एक्सरे"},
  };
  // One text_system serves all twelve layouts, so the later ones run against an atlas already
  // holding glyphs.
  for (auto [font, caption] : labels) {
    for (auto align : {text_alignment::middle_left, text_alignment::middle_center,
                       text_alignment::middle_right}) {
      std::string error;
      laid_out_text out = text.layout(caption, font, 28, {label, align}, error);
      EXPECT_TRUE(error.empty()) << error;
      ASSERT_FALSE(out.quads.empty()) << caption;
      EXPECT_EQ(out.lines, 1) << caption;
      // The uvs are good only for the atlas version they were computed with, so the versions are
      // compared before coverage is read.
      EXPECT_EQ(out.atlas_uv_version, text.atlas().uv_version());
      for (const auto& q : out.quads) {
        EXPECT_TRUE(inside(q.screen, with_overhang(label))) << caption;
        EXPECT_GT(coverage_under(text.atlas(), q), 0) << caption;
      }
      EXPECT_TRUE(inside(out.bounds, label)) << caption;
    }
  }
}

TEST(TextSystem, DecodesLegacyHindiOnlyInTheLegacyFont) {
  text_system text;
  std::string error;
  text_box box{label};
  laid_out_text legacy = text.layout(",Dljs", "Kruti Dev 010", 28, box, error);
  laid_out_text unicode = text.layout("एक्सरे", "Noto Sans Devanagari", 28, box, error);
  laid_out_text latin = text.layout(",Dljs", "Noto Sans", 28, box, error);
  EXPECT_TRUE(error.empty()) << error;
  // The legacy codes are turned into the same word and set in the same face, so the quads agree
  // one by one.
  EXPECT_EQ(legacy.quads, unicode.quads);
  EXPECT_EQ(latin.quads.size(), 5u);  // the comma and four letters, as typed
}

TEST(TextSystem, WrapsRealTextWithinTheWidth) {
  text_system text;
  std::string error;
  rect narrow{0, 0, 120, 400};
  laid_out_text out = text.layout("Skeletal system and muscles", "Noto Sans", 24,
                                  {narrow, text_alignment::upper_center}, error);
  EXPECT_GT(out.lines, 1);
  for (const auto& q : out.quads) EXPECT_TRUE(inside(q.screen, with_overhang(narrow)));
  EXPECT_TRUE(inside(out.bounds, narrow));
}

TEST(TextSystem, ReusesGlyphsAcrossLabels) {
  text_system text;
  std::string error;
  laid_out_text first = text.layout("Heart", "Noto Sans", 20, {label}, error);
  uint64_t version = text.atlas().pixels_version();
  laid_out_text again = text.layout("Heart", "Noto Sans", 20, {label}, error);
  EXPECT_EQ(text.atlas().pixels_version(), version);  // nothing rendered a second time
  EXPECT_EQ(again.quads, first.quads);
  text.layout("Heart", "Noto Sans", 21, {label}, error);
  EXPECT_NE(text.atlas().pixels_version(), version);  // another size is other glyphs
}

TEST(TextSystem, SetsTextInTheFallbackFontsWhenTheFontIsMissing) {
  text_system text;
  std::string error;
  laid_out_text out = text.layout("Liver", "Bellquist Imaginary Grotesk", 20, {label}, error);
  // The missing family is named in quotes, yet all five letters are still set.
  EXPECT_NE(error.find("\"Bellquist Imaginary Grotesk\""), std::string::npos) << error;
  EXPECT_EQ(out.quads.size(), 5u);
}

TEST(TextSystem, ReportsGlyphsTheAtlasCannotHold) {
  // An atlas this small has no room for a W at size 40, so layout reports it and returns no quads.
  text_system text(viewer_font_families(), 16, 32);
  std::string error;
  laid_out_text out = text.layout("WWWWWWWW", "Noto Sans", 40, {label}, error);
  EXPECT_NE(error.find("atlas is full"), std::string::npos) << error;
  EXPECT_TRUE(out.quads.empty());
}

}  // namespace
}  // namespace bq

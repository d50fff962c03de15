#include "platform/ui/text/text_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace bq {
namespace {

// A monospaced fixture font: every code point one glyph 10 pixels wide whose
// bitmap is 8x10, one pixel right of the pen and two below the baseline. Spaces
// and line feeds draw nothing. The uv says which code point a quad shows.
constexpr line_metrics fixture_metrics{12, -4, 16};

rect uv_of(char32_t c) { return {static_cast<float>(c), 0, 1, 1}; }

bool draws(char32_t c) { return c != ' ' && c != '\n'; }

std::vector<layout_glyph> fixture_glyphs(std::u32string_view text) {
  std::vector<layout_glyph> glyphs;
  for (size_t i = 0; i < text.size(); ++i) {
    layout_glyph g;
    g.cluster = static_cast<uint32_t>(i);
    g.advance = text[i] == '\n' ? 0 : 10;
    if (draws(text[i])) {
      g.bitmap = {1, -2, 8, 10};
      g.uv = uv_of(text[i]);
    }
    glyphs.push_back(g);
  }
  return glyphs;
}

laid_out_text lay_out(std::u32string_view text, const text_box& box) {
  return layout_glyphs(text, fixture_glyphs(text), fixture_metrics, box);
}

// What one line should show: its characters, the pen where it starts, its baseline.
struct expected_line {
  std::u32string text;
  float x = 0, baseline = 0;
};

std::vector<text_quad> quads_of(const std::vector<expected_line>& lines) {
  std::vector<text_quad> quads;
  for (const auto& l : lines)
    for (size_t i = 0; i < l.text.size(); ++i)
      if (draws(l.text[i]))
        quads.push_back({{l.x + 10 * i + 1, l.baseline - 2, 8, 10}, uv_of(l.text[i])});
  return quads;
}

using a = text_alignment;

// The label's rectangle: x 100..140, y 200..264 (y up), room for four lines.
constexpr rect area{100, 200, 40, 64};

struct layout_case {
  const char* name;
  std::u32string text;
  text_box box;
  std::vector<expected_line> lines;
};

TEST(TextLayout, PlacesLinesByWrappingLineFeedsAndAlignment) {
  const layout_case cases[] = {
      {"one line", U"ab", {area}, {{U"ab", 100, 252}}},
      {"wraps at the space", U"ab cd", {area}, {{U"ab", 100, 252}, {U"cd", 100, 236}}},
      {"centred in the middle",
       U"ab cd",
       {area, a::middle_center},
       {{U"ab", 110, 236}, {U"cd", 110, 220}}},
      {"right at the bottom",
       U"ab cd",
       {area, a::lower_right},
       {{U"ab", 120, 220}, {U"cd", 120, 204}}},
      {"line spacing spreads the baselines",
       U"ab cd",
       {area, a::upper_left, true, 1.5f},
       {{U"ab", 100, 252}, {U"cd", 100, 228}}},
      {"an exact fit stays on the line",
       U"abcd ef",
       {area},
       {{U"abcd", 100, 252}, {U"ef", 100, 236}}},
      {"trailing spaces do not count for alignment",
       U"ab   cd",
       {area, a::upper_right},
       {{U"ab", 120, 252}, {U"cd", 120, 236}}},
      {"a word too long is cut", U"abcdef", {area}, {{U"abcd", 100, 252}, {U"ef", 100, 236}}},
      {"without wrapping a line overflows",
       U"abcdef",
       {area, a::upper_center, false},
       {{U"abcdef", 90, 252}}},
      {"line feeds break without wrapping",
       U"ab\ncd",
       {area, a::upper_left, false},
       {{U"ab", 100, 252}, {U"cd", 100, 236}}},
      {"an empty line keeps its height",
       U"a\n\nb",
       {area},
       {{U"a", 100, 252}, {U"", 100, 236}, {U"b", 100, 220}}},
      {"breaks between CJK characters",
       U"ab 射線其他",
       {area},
       {{U"ab 射", 100, 252}, {U"線其他", 100, 236}}},
      {"no break before closing punctuation",
       U"射線，其他",
       {{100, 200, 20, 64}},
       {{U"射", 100, 252}, {U"線，", 100, 236}, {U"其他", 100, 220}}},
  };
  for (const auto& c : cases) {
    laid_out_text out = lay_out(c.text, c.box);
    EXPECT_EQ(out.quads, quads_of(c.lines)) << c.name;
    EXPECT_EQ(out.lines, static_cast<int>(c.lines.size())) << c.name;
  }
}

TEST(TextLayout, BoundsCoverTheLines) {
  laid_out_text out = lay_out(U"ab cde", {area, a::middle_center});
  // "ab" (20 wide) at 110, "cde" (30 wide) at 105, two lines of 16 around y 232.
  EXPECT_EQ(out.bounds, (rect{105, 216, 30, 32}));

  laid_out_text empty = lay_out(U"", {area, a::lower_right});
  EXPECT_TRUE(empty.quads.empty());
  EXPECT_EQ(empty.bounds, (rect{140, 200, 0, 16}));
}

TEST(TextLayout, SnapsLineOriginsToWholePixels) {
  std::vector<layout_glyph> glyphs = fixture_glyphs(U"ab");
  for (auto& g : glyphs) g.advance = 10.25f;
  // Centred: (41 - 20.5) / 2 = 10.25 past 100.
  laid_out_text out =
      layout_glyphs(U"ab", glyphs, {12.4f, -4, 16.4f}, {{100, 200, 41, 64}, a::upper_center});
  ASSERT_EQ(out.quads.size(), 2u);
  EXPECT_EQ(out.quads[0].screen.x, 111);      // 100 + round(10.25) + 1
  EXPECT_EQ(out.quads[1].screen.x, 121);      // pen 120.25 rounds to 120
  EXPECT_EQ(out.quads[0].screen.y, 252 - 2);  // baseline round(264 - 12.4)
}

TEST(TextLayout, NeverSplitsACluster) {
  // "ab" is one cluster of two glyphs (a conjunct, say), wider than the box on
  // its own: it stays whole on the first line, the mark-like offset with it.
  std::u32string text = U"abc";
  std::vector<layout_glyph> glyphs = fixture_glyphs(text);
  glyphs[1].cluster = 0;
  glyphs[1].offset = {-3, 2};
  laid_out_text out = layout_glyphs(text, glyphs, fixture_metrics, {{100, 200, 15, 64}});
  ASSERT_EQ(out.quads.size(), 3u);
  EXPECT_EQ(out.quads[0].screen, (rect{101, 250, 8, 10}));
  EXPECT_EQ(out.quads[1].screen, (rect{110 - 3 + 1, 250 + 2, 8, 10}));
  EXPECT_EQ(out.quads[2].screen, (rect{101, 234, 8, 10}));
}

}  // namespace
}  // namespace bq

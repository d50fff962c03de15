/*
 * Shapes real words and checks the glyphs that come back: which face drew each, which code point
 * it came from and how far it advances. The tests take faces from the fixture's font library, pass
 * shape_text a list of their own or the library's fallback chain, and read cluster as an index
 * into the input text. Faces are compared by address, so one library serves the whole test.
 */
#include "platform/ui/text/text_shaper.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/text/font_library.h"

namespace bq {
namespace {

class TextShaper : public ::testing::Test {
 protected:
  // EXPECT does not stop the test: a missing family is reported with the library's message and the
  // null pointer is still returned.
  font_face* face(const char* family) {
    std::string error;
    font_face* f = fonts.family(family, error);
    EXPECT_NE(f, nullptr) << error;
    return f;
  }

  font_library fonts;
};

TEST_F(TextShaper, ShapesADevanagariWordIntoItsConjuncts) {
  font_face* deva = face("Noto Sans Devanagari");
  std::vector<font_face*> only = {deva};
  // ए, क्स as one conjunct, र, े: five glyphs where the code points are six.
  auto glyphs = shape_text(U"एक्सरे", only, 32);
  ASSERT_EQ(glyphs.size(), 5u);
  for (const auto& g : glyphs) {
    EXPECT_EQ(g.face, deva);
    EXPECT_NE(g.glyph, 0u);
  }
  EXPECT_EQ(glyphs.front().cluster, 0u);
  EXPECT_GT(glyphs.front().advance, 0);
}

TEST_F(TextShaper, DetectsTheScriptOfEachRun) {
  font_face* latin = face("Noto Sans");
  font_face* deva = face("Noto Sans Devanagari");
  auto chain = fonts.chain(latin);
  auto glyphs = shape_text(U"X एक्सरे", chain, 32);
  std::vector<shaped_glyph> devanagari;
  // X and the space are code points 0 and 1, so clusters from 2 on belong to the Devanagari word.
  for (const auto& g : glyphs)
    if (g.cluster >= 2) devanagari.push_back(g);
  ASSERT_EQ(devanagari.size(), 5u);  // shaped as Devanagari, conjunct formed
  for (const auto& g : devanagari) EXPECT_EQ(g.face, deva);
  EXPECT_EQ(glyphs.front().face, latin);
}

TEST_F(TextShaper, FallsBackForChineseWithoutTofu) {
  font_face* latin = face("Noto Sans");
  font_face* cjk = face("WenQuanYi Micro Hei");
  const std::u32string text = U"X射線 其他";  // 射 simplified and traditional alike, 線 traditional

  std::vector<font_face*> latin_only = {latin};
  auto without = shape_text(text, latin_only, 24);
  EXPECT_TRUE(std::any_of(without.begin(), without.end(), [](auto& g) { return g.glyph == 0; }));

  auto glyphs = shape_text(text, fonts.chain(latin), 24);
  ASSERT_EQ(glyphs.size(), text.size());
  for (const auto& g : glyphs) {
    EXPECT_NE(g.glyph, 0u) << "cluster " << g.cluster;
    // 0x4E00 is where the CJK Unified Ideographs begin; X and the space lie below it and must stay
    // in the Latin face.
    bool han = text[g.cluster] >= 0x4E00;
    EXPECT_EQ(g.face, han ? cjk : latin) << "cluster " << g.cluster;
  }
}

TEST_F(TextShaper, DrawsIconsByCodePoint) {
  font_face* icons = face("Material Icons");
  auto glyphs = shape_text(U"\uE88A", fonts.chain(face("Noto Sans")), 24);  // "home"
  ASSERT_EQ(glyphs.size(), 1u);
  EXPECT_EQ(glyphs[0].face, icons);
  EXPECT_NE(glyphs[0].glyph, 0u);
  EXPECT_NEAR(glyphs[0].advance, 24, 0.5f);  // icons are one em wide
}

TEST_F(TextShaper, LineFeedsBecomeEmptyGlyphs) {
  auto glyphs = shape_text(U"a\nb", fonts.chain(face("Noto Sans")), 16);
  ASSERT_EQ(glyphs.size(), 3u);
  EXPECT_EQ(glyphs[1].face, nullptr);
  EXPECT_EQ(glyphs[1].cluster, 1u);
  EXPECT_EQ(glyphs[1].advance, 0);
  EXPECT_EQ(glyphs[2].cluster, 2u);
  EXPECT_NE(glyphs[2].face, nullptr);
  // An empty chain gives no glyphs at all, not glyphs with number 0.
  EXPECT_TRUE(shape_text(U"a", {}, 16).empty());
}

}  // namespace
}  // namespace bq

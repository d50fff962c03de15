/*
 * Tests finding installed fonts by family name or by language, and the library that opens them. A
 * lookup that succeeds fills a font_location; one that fails returns false, explains itself in the
 * error string and leaves the location as it was. The fonts are those installed on the machine, so
 * the tests fail where an expected one is missing.
 */
#include "platform/ui/text/font_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/text/font_library.h"

namespace bq {
namespace {

TEST(FontLookup, FindsEachOfTheViewersFonts) {
  const std::pair<const char*, const char*> cases[] = {
      {"Noto Sans", "NotoSans-Regular.ttf"},
      {"Noto Sans Devanagari", "NotoSansDevanagari-Regular.ttf"},
      {"WenQuanYi Micro Hei", "wqy-microhei.ttc"},
      {"Material Icons", "MaterialIcons-Regular.ttf"},
      {"noto sans", "NotoSans-Regular.ttf"},  // names compare without case
  };
  for (auto [family, file] : cases) {
    font_location where;
    std::string error;
    ASSERT_TRUE(find_font_family(family, where, error)) << family << ": " << error;
    EXPECT_EQ(std::filesystem::path(where.path).filename(), file) << family;
    EXPECT_TRUE(std::filesystem::exists(where.path)) << where.path;
    // A .ttc file can hold several faces, so the index matters for wqy-microhei.ttc, where the
    // family asked for is the first.
    EXPECT_EQ(where.face_index, 0) << family;
    EXPECT_TRUE(error.empty());
  }
}

TEST(FontLookup, EveryViewerFontOpens) {
  font_library fonts;
  for (const auto& family : viewer_font_families()) {
    std::string error;
    font_face* f = fonts.family(family, error);
    ASSERT_NE(f, nullptr) << family << ": " << error;
    // Asking again gives the same face.
    EXPECT_EQ(fonts.family(family, error), f);
    EXPECT_GE(f->metrics(16).line_height, 16.0f) << family;
  }
}

TEST(FontLookup, FindsDevanagariByLanguage) {
  font_location where;
  std::string error;
  ASSERT_TRUE(find_font_for_language("hi", where, error)) << error;
  EXPECT_EQ(where.family, "Noto Sans Devanagari");
  // A preferred family that does not cover the language does not win.
  ASSERT_TRUE(find_font_for_language("hi", where, error, "Noto Sans")) << error;
  EXPECT_EQ(where.family, "Noto Sans Devanagari");
  // One that covers it does.
  ASSERT_TRUE(find_font_for_language("hi", where, error, "Noto Serif Devanagari")) << error;
  EXPECT_EQ(where.family, "Noto Serif Devanagari");
  // This tag carries a region as well as a language, unlike "hi" above.
  ASSERT_TRUE(find_font_for_language("zh-tw", where, error)) << error;
  EXPECT_EQ(where.family, "WenQuanYi Micro Hei");
}

TEST(FontLookup, FailsClearlyForWhatIsNotInstalled) {
  // Recognisable values in all three fields, so a failed lookup that writes to one of them shows
  // up in the comparison below.
  font_location where{"unchanged", 3, "unchanged"};
  std::string error;
  EXPECT_FALSE(find_font_family("Bellquist Imaginary Grotesk", where, error));
  EXPECT_NE(error.find("\"Bellquist Imaginary Grotesk\""), std::string::npos) << error;
  EXPECT_EQ(where, (font_location{"unchanged", 3, "unchanged"}));

  error.clear();
  EXPECT_FALSE(find_font_for_language("tlh", where, error));  // no font covers Klingon
  EXPECT_NE(error.find("\"tlh\""), std::string::npos) << error;
  EXPECT_EQ(where.path, "unchanged");

  font_library fonts;
  // Cleared so that the text searched for below must come from the library and not from the failed
  // lookup before it.
  error.clear();
  EXPECT_EQ(fonts.family("Bellquist Imaginary Grotesk", error), nullptr);
  EXPECT_NE(error.find("no installed font"), std::string::npos) << error;
}

}  // namespace
}  // namespace bq

#include "platform/ui/text/legacy_hindi.h"

#include <gtest/gtest.h>

#include <span>

#include "platform/ui/text/utf8.h"

namespace bq {
namespace {

struct decode_case {
  const char* typed;
  const char* unicode;
};

void expect_decodes(std::span<const decode_case> cases) {
  for (const auto& c : cases)
    EXPECT_EQ(decode_legacy_hindi(std::string_view(c.typed)), c.unicode) << c.typed;
}

TEST(LegacyHindi, DecodesTheViewerCaptions) {
  const decode_case captions[] = {
      {",Dljs", "एक्सरे"},
      {"vU; ,Dljs", "अन्य एक्सरे"},
      {"fNik,a", "छिपाएं"},
      {"vU; fNik,a", "अन्य छिपाएं"},
  };
  expect_decodes(captions);
}

TEST(LegacyHindi, ProducesTheStandardCodePointOrder) {
  // ए then the anusvara, the short-i sign after छ although typed before it.
  EXPECT_EQ(decode_legacy_hindi(U"fNik,a"),
            (std::u32string{0x091B, 0x093F, 0x092A, 0x093E, 0x090F, 0x0902}));
  // A typed anusvara before its vowel sign still ends up after it.
  EXPECT_EQ(decode_legacy_hindi(std::string_view("dak")), "कां");
}

TEST(LegacyHindi, MovesTheShortIAfterItsWholeCluster) {
  const decode_case cases[] = {
      {"fd", "कि"},      {"fnu", "दिन"}, {"fiz;", "प्रिय"},  // past the ra below
      {"fLFkj", "स्थिर"},  // past a half-form and the full letter it joins
      {"f[+k", "ख़ि"},     // past a nukta
      {"iwfrZ", "पूर्ति"},  // past a reph that moved in front of the cluster
      {"f", "ि"},         // nothing to follow: stays
      {"f ", "ि "},
  };
  expect_decodes(cases);
}

TEST(LegacyHindi, MovesTheRephBeforeItsCluster) {
  const decode_case cases[] = {
      {"dk;Z", "कार्य"}, {"/keZ", "धर्म"},
      {"iwoZ", "पूर्व"},  {"vFkZ", "अर्थ"},  // over a half-form completed by the aa stroke
      {"dhZ", "र्की"},                     // the vowel sign stays with its consonant
      {"Z", "र्"},                         // nothing to sit on: written where it was typed
  };
  expect_decodes(cases);
}

TEST(LegacyHindi, CompletesHalfFormsAndPlacesNukta) {
  const decode_case cases[] = {
      {"Fk", "थ"},       {"Dk", "क"},  {"dks", "को"},
      {"'kghn", "शहीद"}, {"t+", "ज़"},  // no composed form: consonant then nukta
      {"u+", "\u0929"},                // ऩ has its own code point
      {"T+k", "ज़"},                    // nukta on a half-form, then completed
      {"vks", "ओ"},      {"vkS", "औ"}, {"bZ", "ई"},
  };
  expect_decodes(cases);
}

TEST(LegacyHindi, PassesUnknownCharactersThrough) {
  const decode_case cases[] = {
      {"d7", "क7"}, {"$!", "$!"}, {"中d", "中क"},
      {"", ""},     {"एक", "एक"},  // already Unicode: untouched
  };
  expect_decodes(cases);
}

TEST(LegacyHindi, RecognisesTheLegacyFontNames) {
  EXPECT_TRUE(is_legacy_hindi_font("Kruti Dev 010"));
  EXPECT_TRUE(is_legacy_hindi_font("kruti dev 010"));
  EXPECT_FALSE(is_legacy_hindi_font("Noto Sans Devanagari"));
  EXPECT_FALSE(is_legacy_hindi_font("Kruti"));
  EXPECT_FALSE(is_legacy_hindi_font(""));
}

}  // namespace
}  // namespace bq

/*
 * Converts code points to UTF-8 and back, and checks that malformed input in either direction
 * turns into U+FFFD instead of stopping the conversion.
 */
#include "platform/ui/text/utf8.h"

#include <gtest/gtest.h>

namespace bq {
namespace {

TEST(Utf8, RoundTripsEveryEncodedLength) {
  // 'A' takes one byte, 0x00E9 two, the next two three each and the last two four: 17 bytes in
  // all.
  const std::u32string text = {U'A', 0x00E9, 0x0915, 0x5C04, 0x1F600, 0x10FFFF};
  std::string utf8 = code_points_to_utf8(text);
  EXPECT_EQ(utf8, "A\xC3\xA9\xE0\xA4\x95\xE5\xB0\x84\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF");
  EXPECT_EQ(utf8_to_code_points(utf8), text);
}

TEST(Utf8, ReplacesMalformedSequences) {
  // The literals are split before the b because a hex escape would otherwise take it in as another
  // digit.
  const std::pair<std::string, std::u32string> cases[] = {
      {"a\x80"
       "b",
       {U'a', 0xFFFD, U'b'}},  // stray continuation byte
      {"\xE0\xA4"
       "b",
       {0xFFFD, U'b'}},                // truncated, next character kept
      {"\xC0\xAF", {0xFFFD}},          // overlong '/'
      {"\xED\xA0\x80", {0xFFFD}},      // surrogate
      {"\xF4\x90\x80\x80", {0xFFFD}},  // beyond U+10FFFF
      {"\xFF", {0xFFFD}},
      {"\xE5\xB0", {0xFFFD}},  // truncated at the end
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(utf8_to_code_points(in), out) << in;
  EXPECT_EQ(code_points_to_utf8(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace bq

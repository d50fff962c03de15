/*
 * Checks the scalar helpers, colour conversion and the log with small tables of inputs and
 * results, chosen mostly at the edges: parameters out of range, ties, negative numbers and a zero
 * divisor.
 */
#include "platform/core/mathf.h"

#include <gtest/gtest.h>

#include "platform/core/color.h"
#include "platform/core/log.h"

namespace bq {
namespace {

TEST(Mathf, LerpClampsItsParameter) {
  EXPECT_FLOAT_EQ(lerp(2, 4, 0.5f), 3);
  EXPECT_FLOAT_EQ(lerp(2, 4, -1), 2);
  EXPECT_FLOAT_EQ(lerp(2, 4, 7), 4);
  vec3 v = lerp(vec3{0, 0, 0}, vec3{2, 4, 6}, 1.5f);
  EXPECT_EQ(v, (vec3{2, 4, 6}));
}

// Halves are exact in a float, so these are true ties: 1.5 and 2.5 both go to 2, where rounding
// away from zero would give 3 for the second.
TEST(Mathf, RoundsHalfToEven) {
  const std::pair<float, int> cases[] = {{0.5f, 0},  {1.5f, 2},   {2.5f, 2},   {3.5f, 4},
                                         {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2}, {2.4f, 2},
                                         {2.6f, 3},  {-2.6f, -3}, {0, 0}};
  for (auto [in, out] : cases) EXPECT_EQ(round_half_even(in), out) << in;
}

TEST(Mathf, PingPongBounces) {
  // With length 2 the pattern repeats every 4: 3 comes back to 1, 4 reaches 0, and -1 mirrors to
  // 1.
  const std::pair<float, float> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, 0}, {5, 1}, {-1, 1}};
  for (auto [t, want] : cases) EXPECT_NEAR(ping_pong(t, 2), want, 1e-5f) << t;
}

TEST(Mathf, IntegerDivisionTruncates) {
  EXPECT_EQ(int_div(7, 2), 3);
  EXPECT_EQ(int_div(-7, 2), -3);
  // A zero divisor gives 0, where the plain operator would be undefined behaviour.
  EXPECT_EQ(int_div(7, 0), 0);
}

TEST(Color, SaturatesWhenQuantized) {
  // The "on" tint written as 0, 150, 255, 255 saturates to blue-ish white.
  color c{0, 150, 255, 255};
  EXPECT_EQ(c.to32(), (color32{0, 255, 255, 255}));
  // 0.5 * 255 is 127.5, which rounds to 128; -1 is held at 0.
  EXPECT_EQ((color{0.5f, -1, 1, 0}).to32(), (color32{128, 0, 255, 0}));
  EXPECT_EQ(color::from32({255, 0, 51, 255}), (color{1, 0, 0.2f, 1}));
}

TEST(Log, WritesPlainLinesAndFormatsNumbers) {
  // The log is process-wide, so lines from earlier tests are dropped first.
  platform_log().clear();
  log("in if");
  log(0.5f);
  log(12.0f);
  log(3);
  auto lines = platform_log().take();
  EXPECT_EQ(lines, (std::vector<std::string>{"in if", "0.5", "12", "3"}));
  EXPECT_TRUE(platform_log().lines().empty());
  // The digits are enough to identify the float, without the extra ones of its double value.
  EXPECT_EQ(format_number(1.0f / 60.0f), "0.016666668");
}

TEST(Log, AViewerThatOnlyEchoesKeepsNothing) {
  log_book book;
  book.keep_lines(false);
  book.write("not kept");
  EXPECT_TRUE(book.lines().empty());
  book.keep_lines(true);
  book.write("kept");
  EXPECT_EQ(book.lines(), (std::vector<std::string>{"kept"}));
}

}  // namespace
}  // namespace bq

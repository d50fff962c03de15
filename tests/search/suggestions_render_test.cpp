// The suggestion list as drawn: after typing a prefix the rows of the matches
// show their names, and no row is drawn below the last match.
#include <gtest/gtest.h>

#include "tests/search/model_frame.h"

namespace bq::test {
namespace {

const color32 row_color = rgb(51, 69, 92);  // the items' [0.2, 0.27, 0.36]

class SuggestionsDrawn : public ModelFrame {};

TEST_F(SuggestionsDrawn, OnlyTheMatchesRowsAfterTypingAPrefix) {
  m->tap_ui("Canvas/Search button");
  run_seconds(m->e, 0.5);
  m->tap_ui("Canvas/Search panel/Search field");
  m->in.type_text("l");
  texture t = frame();

  const std::string list = "Canvas/Search panel/Scroll/Suggestions/";
  crop match = crop_of(t, on_screen(list + "Suggestion 0"));
  crop below = crop_of(t, on_screen(list + "Suggestion 1"));
  ASSERT_EQ(m->text(list + "Suggestion 0/Label"), "Liver");
  // The row's own colour fills what its caption leaves, and the caption draws ink.
  EXPECT_TRUE(color_near(match.at(5, match.height / 2), row_color, 3));
  EXPECT_GT(ink(match, row_color), 300);
  // Below it the panel shows: no row colour and no text.
  int row_pixels = 0, text_pixels = 0;
  for (auto p : below.pixels) {
    row_pixels += channel_distance(p, row_color) <= 6;
    text_pixels += p.r + p.g + p.b > 300;
  }
  EXPECT_EQ(row_pixels, 0);
  EXPECT_EQ(text_pixels, 0);

  // Before typing every item was drawn.
  m->in.type_text("\b");
  texture all = frame();
  crop again = crop_of(all, on_screen(list + "Suggestion 1"));
  EXPECT_TRUE(color_near(again.at(5, again.height / 2), row_color, 3));
  EXPECT_GT(ink(again, row_color), 300);
}

}  // namespace
}  // namespace bq::test

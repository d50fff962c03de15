// The command captions as drawn after choosing Hindi or Chinese: the Hindi row,
// stored in the legacy display-font encoding, draws exactly as its Devanagari
// text does, and the Chinese captions draw distinct glyphs, not missing-glyph boxes.
// The captions are small (15 units), so the frame is the phone's full size.
#include <gtest/gtest.h>

#include "platform/ui/text/legacy_hindi.h"
#include "tests/search/model_frame.h"

namespace bq::test {
namespace {

const color32 button_color = rgb(51, 69, 92);  // the command buttons' [0.2, 0.27, 0.36]
const char* const captions[4] = {
    "Canvas/infopananimation/Xray/Label", "Canvas/infopananimation/Xray Others/Label",
    "Canvas/infopananimation/Hide/Label", "Canvas/infopananimation/Hide Others/Label"};

class CaptionsDrawn : public ModelFrame {
 protected:
  // Chooses the language on the panel, then opens the details panel with the buttons.
  void choose(const char* button) {
    m->tap_ui("Canvas/language_BG");
    run_seconds(m->e, 0.5);
    m->tap_ui(std::string("Canvas/Language panel/") + button);
    m->press_button("Canvas/INFOHI");
    run_seconds(m->e, 0.6);
  }
  text_label& caption(int k) { return m->get<text_label>(captions[k]); }
  crop drawn(int k, const texture& t) { return crop_of(t, on_screen(captions[k])); }

  // How many pixels differ between the left half of the ink and the right half
  // laid over it, at the shift near half the ink's width where they agree best.
  static int halves_differ(const crop& c) {
    int left = c.width, right = -1;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        if (is_ink(c.at(x, y), button_color)) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
    int half = (right - left + 1) / 2, best = c.width * c.height;
    for (int shift = half - 4; shift <= half + 4; ++shift) {
      int differ = 0;
      for (int y = 0; y < c.height; ++y)
        for (int x = left; x + shift <= right; ++x)
          differ += channel_distance(c.at(x, y), c.at(x + shift, y)) > 60;
      best = std::min(best, differ);
    }
    return best;
  }
};

TEST_F(CaptionsDrawn, HindiCaptionsShowDevanagari) {
  choose("Hindi");
  ASSERT_EQ(caption(0).text, ",Dljs ");
  texture legacy = frame();

  std::vector<std::string> stored;
  for (int k = 0; k < 4; ++k) {
    stored.push_back(caption(k).text);
    caption(k).font = std::make_shared<font>(font{"Unicode", "Noto Sans Devanagari"});
    caption(k).text = decode_legacy_hindi(stored.back());
  }
  EXPECT_EQ(caption(2).text, "छिपाएं ");
  texture unicode = frame();
  for (int k = 0; k < 4; ++k) {
    caption(k).font = std::make_shared<font>(font{"Latin", "Noto Sans"});
    caption(k).text = stored[k];
  }
  texture latin = frame();

  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(captions[k]);
    crop shown = drawn(k, legacy);
    EXPECT_GT(ink(shown, button_color), 60);
    EXPECT_EQ(shown.pixels, drawn(k, unicode).pixels);
    // In a Latin font the same characters are letters and punctuation.
    EXPECT_NE(shown.pixels, drawn(k, latin).pixels);
  }
}

TEST_F(CaptionsDrawn, ChineseCaptionsShowTheirOwnGlyphs) {
  choose("Chinese");
  ASSERT_EQ(caption(2).text, "隱藏 ");
  texture t = frame();
  for (int k = 0; k < 4; ++k) EXPECT_GT(ink(drawn(k, t), button_color), 60) << captions[k];
  int hide_differ = halves_differ(drawn(2, t));
  int others_differ = halves_differ(drawn(3, t));

  // Missing-glyph boxes would be one shape repeated; a character drawn twice
  // shows what the halves look like then.
  caption(2).text = "藏藏 ";
  crop repeated = drawn(2, frame());
  ASSERT_GT(ink(repeated, button_color), 60);
  int same_differ = halves_differ(repeated);
  EXPECT_GT(hide_differ, 4 * same_differ + 20);
  EXPECT_GT(others_differ, 4 * same_differ + 20);
}

}  // namespace
}  // namespace bq::test

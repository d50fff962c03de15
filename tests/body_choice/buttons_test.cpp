// The small buttons of the body choice: the label button that shows and hides
// two objects, the two-way highlight button and the organ icon holder.
#include <gtest/gtest.h>

#include "model/button_tints.h"
#include "platform/ui/image.h"
#include "tests/support/fixture.h"
#include "tests/support/scene_driver.h"
#include "views/Malefemale.h"
#include "views/male_femaleLavel.h"
#include "views/male_femaleorg_icon.h"

namespace bq::test {
namespace {

const std::filesystem::path buttons_file = source_dir / "tests/body_choice/buttons.json";
// Must equal the label button's tint in buttons.json, which the first test reads back unchanged.
const color content_tint{0.25, 0.5, 0.75, 1};

// Drives a small scene of its own instead of the model scene. One frame runs before each test, so
// the tests see the state the components have after it.
class Buttons : public testing::Test {
 protected:
  void SetUp() override { run_frames(d.e, 1); }
  male_femaleLavel& label() { return d.get<male_femaleLavel>("Canvas/Label button"); }
  color tint(const std::string& path) { return d.get<image>(path).color; }
  bool shown(const std::string& path) { return d.get(path).active_self(); }

  scene_driver d{buttons_file};
};

// At the start the two objects differ although click is already 1: the model is shown and the
// X-ray object is not. The on tint waits in myColor while the image keeps the content's tint.
TEST_F(Buttons, TheLabelButtonStartsWithItsXrayObjectHiddenInTheContentTint) {
  EXPECT_TRUE(shown("Canvas/Labelled model"));
  EXPECT_FALSE(shown("Canvas/Xray model"));
  EXPECT_EQ(label().click, 1);
  EXPECT_EQ(label().i.get(), &d.get<image>("Canvas/Label button"));
  EXPECT_EQ(label().myColor, on_tint);
  EXPECT_EQ(tint("Canvas/Label button"), content_tint);
}

// click runs 1, then 0, 1, 0, 1, 1, 0 over the steps. The first press hides the model and leaves
// the X-ray object hidden, and from then on both move together. Repeating refresh changes nothing,
// whereas each _click flips the state.
TEST_F(Buttons, TheLabelButtonTogglesBothObjectsAndRefreshShowsThemInTheOnTint) {
  struct step {
    const char* op;
    bool shown;
    int click;
    color tint;
  };
  // Showing by a press takes the content's tint, showing by refresh the on tint.
  const step steps[] = {{"_click", false, 0, on_tint}, {"_click", true, 1, content_tint},
                        {"_click", false, 0, on_tint}, {"refresh", true, 1, on_tint},
                        {"refresh", true, 1, on_tint}, {"_click", false, 0, on_tint}};
  for (auto& s : steps) {
    SCOPED_TRACE(s.op);
    // Wrapped in a string so that the text is compared; comparing two char pointers would compare
    // addresses.
    if (std::string(s.op) == "_click")
      label()._click();
    else
      label().refresh();
    EXPECT_EQ(shown("Canvas/Labelled model"), s.shown);
    EXPECT_EQ(shown("Canvas/Xray model"), s.shown);
    EXPECT_EQ(label().click, s.click);
    EXPECT_EQ(tint("Canvas/Label button"), s.tint);
  }
}

// One press hides the plain view and tints it black, and shows the organ view with its grey left
// as it was.
TEST_F(Buttons, TheHighlightButtonSwapsTheTwoObjectsAndTurnsYellow) {
  d.get<Malefemale>("Canvas/Highlight button").getclick();
  EXPECT_FALSE(shown("Canvas/Plain view"));
  EXPECT_EQ(tint("Canvas/Plain view"), color::black());
  EXPECT_TRUE(shown("Canvas/Organ view"));
  EXPECT_EQ(tint("Canvas/Organ view"), (color{0.5, 0.5, 0.5, 1}))
      << "only the hidden one is tinted";
  // In steps of 255 this is 255, 235, 4: 235 / 255 = 0.92156863 and 4 / 255 = 0.015686275.
  EXPECT_EQ(tint("Canvas/Highlight button"), (color{1, 0.92156863f, 0.015686275f, 1}));
}

// Compares addresses, so an equal-looking image on another object would not pass.
TEST_F(Buttons, TheOrganIconTakesItsOwnImage) {
  EXPECT_EQ(d.get<male_femaleorg_icon>("Canvas/Organ icon").i.get(),
            &d.get<image>("Canvas/Organ icon"));
}

}  // namespace
}  // namespace bq::test

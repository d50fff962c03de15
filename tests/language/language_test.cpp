// Choosing a language on the shipped model scene: the four command captions come
// from the label table in the language's font and size, the details panel's
// labels take the language's font, and the panel opens only when the screen is free.
#include <gtest/gtest.h>

#include "language/language_seting.h"
#include "language/maltylanguage.h"
#include "model/layermenu_script.h"
#include "model/viewpanhide.h"
#include "platform/default_services.h"
#include "platform/ui/image.h"
#include "tests/support/model_scene.h"

namespace bq::test {
namespace {

// The order is that of the caption columns, so one k picks both the label and its expected text: k
// = 2 is Hide.
const char* const caption_paths[4] = {
    "Canvas/infopananimation/Xray/Label", "Canvas/infopananimation/Xray Others/Label",
    "Canvas/infopananimation/Hide/Label", "Canvas/infopananimation/Hide Others/Label"};
// The position is the language id: choose(3) presses "Chinese".
const char* const button_of[6] = {"English", "Hindi", "German", "Chinese", "Spanish", "French"};

struct language_scene : model_scene {
  language_scene() { settle(); }

  maltylanguage& captions() { return get<maltylanguage>("Canvas"); }
  language_seting& toggle() { return get<language_seting>("Canvas/language_BG"); }
  text_label& caption(int k) { return get<text_label>(caption_paths[k]); }
  // Taps a toggle, so a second call closes the panel. The half second lets the change play out
  // before the next tap.
  void open() {
    tap_ui("Canvas/language_BG");
    run_seconds(e, 0.5);
  }
  // Needs the panel closed on entry, since open() would otherwise close it and the language button
  // would be out of reach. Choosing a language closes the panel again, so calls can follow one
  // another.
  void choose(int id) {
    open();
    tap_ui(std::string("Canvas/Language panel/") + button_of[id]);
    run_seconds(e, 0.5);
  }
  // A label without a font gives an empty name, which fails a comparison without dereferencing
  // null.
  std::string font_of(const std::string& path) {
    auto& f = get<text_label>(path).font;
    return f ? f->name : "";
  }
};

class Language : public ::testing::Test {
 protected:
  language_scene m;
};

// Captions and details labels have separate font columns because Hindi uses two: "Kruti Dev" on
// the buttons and "Devanagari" in the details panel. In the other rows both are the same.
TEST_F(Language, EachButtonSetsItsRowOfCaptionsInItsFontAndSize) {
  struct language_case {
    int id;
    const char* captions[4];
    const char* caption_font;
    const char* language_font;
    int32_t size;
  };
  // English comes last, so id 0 is reached from French and cannot pass merely because the scene
  // starts with it.
  const language_case cases[] = {
      {1, {",Dljs ", "vU; ,Dljs ", "fNik,a ", "vU; fNik,a "}, "Kruti Dev", "Devanagari", 20},
      {2, {"X-Ray ", "X-Ray Andere ", "Verstecken ", "Andere Verstecken "}, "Body", "Body", 15},
      {3, {"X-射线 ", "X射線 其他 ", "隱藏 ", "隱藏其他 "}, "Chinese", "Chinese", 15},
      {4, {"Rayos X ", "Rayos X Otros ", "Ocultar ", "Ocultar Otros "}, "Body", "Body", 15},
      {5, {"Rayons X ", "Rayons X Autres ", "Cacher ", "Cacher Autre "}, "Body", "Body", 15},
      {0, {"Xray ", "Xray Others ", "Hide  ", "Hide Others "}, "Body", "Body", 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(button_of[c.id]);
    m.choose(c.id);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(m.caption(k).text, c.captions[k]) << k;
      EXPECT_EQ(m.font_of(caption_paths[k]), c.caption_font) << k;
      EXPECT_EQ(m.caption(k).font_size, c.size) << k;
    }
    EXPECT_EQ(m.font_of("Canvas/infopananimation/Scroll/Content"), c.language_font);
    EXPECT_EQ(m.font_of("Canvas/infopananimation/Objectname"), c.language_font);
    EXPECT_EQ(m.captions().i, c.id);
    EXPECT_EQ(m.game().Languageid, c.id);
    // clicked is true when the panel is closed. With the two checks below it shows that the choice
    // itself put the panel away and freed the screen.
    EXPECT_TRUE(m.toggle().clicked);
    EXPECT_FALSE(m.game().panel_on_screen);
    EXPECT_FALSE(m.flag("Canvas/Language panel", "SlideOut"));
  }
}

TEST_F(Language, TheTableIsBuiltAtStartAndSharedByBothFields) {
  auto& table = m.captions().infoleble;
  ASSERT_TRUE(table);
  // Compares the pointers, so both fields must share one table; two tables with equal contents
  // would fail.
  EXPECT_EQ(m.captions().temp, table);
  ASSERT_EQ(table->size(), 6u);
  for (auto& row : *table) EXPECT_EQ(row.size(), 4u);
  // The table entry ends in one space, while the button shows two after English is chosen, so a
  // caption is not always the bare table string.
  EXPECT_EQ((*table)[0][2], "Hide ");
  EXPECT_EQ(maltylanguage::mlanguage(), &m.captions());
  // Before any choice the buttons keep the scene's own captions.
  EXPECT_EQ(m.caption(2).text, "Hide");
  EXPECT_EQ(m.captions().i, 0);
}

TEST_F(Language, ChoosingWithNothingSelectedLeavesTheDetailsText) {
  // The first tap selects the heart and the second releases it, which leaves details text on the
  // panel with nothing selected.
  m.tap_part("Heart");
  m.tap_part("Heart");
  ASSERT_FALSE(m.game().selectedobj);
  // Kept as copies, since a reference to the label's text would follow any change and the
  // comparison would always hold.
  std::string title = m.text("Canvas/infopananimation/Objectname");
  std::string description = m.text("Canvas/infopananimation/Scroll/Content");
  m.choose(3);
  EXPECT_EQ(m.text("Canvas/infopananimation/Objectname"), title);
  EXPECT_EQ(m.text("Canvas/infopananimation/Scroll/Content"), description);
  EXPECT_FALSE(m.game().selectedobj);
}

TEST_F(Language, TheButtonOpensAndClosesThePanel) {
  m.open();
  EXPECT_FALSE(m.toggle().clicked);
  EXPECT_TRUE(m.game().panel_on_screen);
  EXPECT_TRUE(m.flag("Canvas/Language panel", "SlideOut"));
  EXPECT_EQ(m.get<image>("Canvas/language_BG").color.to32(), (color32{0, 255, 255, 255}));
  m.open();
  EXPECT_TRUE(m.toggle().clicked);
  EXPECT_FALSE(m.game().panel_on_screen);
  EXPECT_FALSE(m.flag("Canvas/Language panel", "SlideOut"));
  EXPECT_EQ(m.get<image>("Canvas/language_BG").color, m.toggle().c);
}

// An open layer menu does not count as holding the screen: the same tap closes the menu and still
// opens the language panel.
TEST_F(Language, OpeningClosesAnOpenLayerMenu) {
  m.tap_ui("Canvas/Toolbar/Layers");
  run_seconds(m.e, 0.5);
  ASSERT_TRUE(m.get<layermenu_script>("Canvas/layerSideMenuInOut").conviewd);
  m.open();
  EXPECT_FALSE(m.get<layermenu_script>("Canvas/layerSideMenuInOut").conviewd);
  EXPECT_FALSE(m.flag("Canvas/layerSideMenuInOut", "back"));
  EXPECT_TRUE(m.flag("Canvas/Language panel", "SlideOut"));
}

TEST_F(Language, ThePanelStaysClosedWhileTheScreenIsTakenButTheMenusClose) {
  struct holder_case {
    const char* what;
    // The lambdas in the table capture nothing, so they convert to this plain function pointer.
    void (*hold)(language_scene&);
  };
  // The first row only creates an object named "whiteLabel": its presence in the scene is enough
  // to keep the panel closed.
  const holder_case cases[] = {
      {"white labels shown", [](language_scene& s) { s.s().create("whiteLabel"); }},
      {"search panel open", [](language_scene& s) { s.tap_ui("Canvas/Search button"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene for each row keeps the first row's "whiteLabel" from blocking the second.
    language_scene s;
    c.hold(s);
    // Remembered and not assumed, because the refused tap must leave the flag as it was, whichever
    // way the screen is held.
    bool held = s.game().panel_on_screen;
    s.tap_ui("Canvas/Toolbar/Views");
    run_seconds(s.e, 0.5);
    // Makes sure the views menu is open before the tap, or the checks that it closes would pass
    // without proving anything.
    ASSERT_TRUE(s.get<viewpanhide>("Canvas/SideMenuInOut").conviewd);

    s.tap_ui("Canvas/language_BG");
    EXPECT_TRUE(s.toggle().clicked);
    EXPECT_FALSE(s.flag("Canvas/Language panel", "SlideOut"));
    EXPECT_EQ(s.game().panel_on_screen, held);
    EXPECT_FALSE(s.get<viewpanhide>("Canvas/SideMenuInOut").conviewd);
    EXPECT_FALSE(s.flag("Canvas/SideMenuInOut", "back"));
    EXPECT_FALSE(s.flag("popup menu", "back"));
    EXPECT_TRUE(s.flag("Canvas/home", "back"));
  }
}

// Valid ids are 0 to 5, so 6 is the first one past the table and -1 the last before it. Size 40 is
// the scene's own; an accepted id would have set 15 or 20.
TEST_F(Language, AnIdOutsideTheTableChangesNothing) {
  m.captions().SetLanguage(6);
  m.captions().SetLanguage(-1);
  EXPECT_EQ(m.captions().i, 0);
  EXPECT_EQ(m.caption(2).text, "Hide");
  EXPECT_EQ(m.caption(2).font_size, 40);
}

TEST_F(Language, ReloadingTheSceneBringsBackTheContentsCaptions) {
  m.choose(1);
  ASSERT_EQ(m.game().Languageid, 1);
  // The home button asks for the running scene again; the loader answers with
  // the scene fresh from its file, as here.
  m.press_button("Canvas/home");
  // Pressing home only records a request here, so the test does the loading itself.
  ASSERT_FALSE(m.e.defaults().scenes.requests().empty());
  EXPECT_EQ(m.e.defaults().scenes.requests().back(), "reload");
  m.load(model_file, stand_in_dirs());
  m.settle();

  // The static accessor has to give the component of the scene just loaded, not the one from
  // before the load.
  EXPECT_EQ(maltylanguage::mlanguage(), &m.captions());
  EXPECT_EQ(m.game().Languageid, 0);
  EXPECT_EQ(m.captions().i, 0);
  // These have no trailing spaces, which tells the scene's own captions from the table's English
  // row: "Hide" against "Hide  ".
  const char* content_captions[4] = {"Xray", "Xray Others", "Hide", "Hide Others"};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(m.caption(k).text, content_captions[k]);
    EXPECT_EQ(m.font_of(caption_paths[k]), "Body");
    EXPECT_EQ(m.caption(k).font_size, 40);
  }
}

TEST_F(Language, TheStoredLanguagePreferenceIsOnlyRead) {
  EXPECT_EQ(m.captions().getlanguage(), 0);
}

}  // namespace
}  // namespace bq::test

// The speech controllers' toggles on a small scene with the objects they reach
// by name, against the recording speech service the engine starts with.
#include <gtest/gtest.h>

#include "model/viewpanhide.h"
#include "navigation/SmoothOrbitCam.h"
#include "platform/anim/animator.h"
#include "platform/default_services.h"
#include "platform/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "speech/AudioInfo.h"
#include "speech/TTSDemoSceneManager.h"
#include "speech/TTSDemoSceneManagerinfo.h"
#include "speech/audio.h"
#include "speech/tts_forscroll.h"
#include "tests/support/fixture.h"

namespace bq::test {
namespace {

using lines = std::vector<std::string>;

// Differs from `content_tint`, so a test can tell an icon that was switched off from one that was
// never touched.
const color off{0.2f, 0.2f, 0.2f, 1};
const color content_tint{0.5f, 0.5f, 0.5f, 1};  // what the content gives the icons
const color on{0, 150, 255, 255};
const std::string description = "The heart pumps blood through the circulatory system.";

// "Canvas" with a controller of class T, the two icons, the description label
// and, for the model scene's name toggle, the menus and the camera rig.
template <class T>
struct speech_scene {
  // `said` is bound to the engine's default service, so `e` must be declared before it. The
  // constructor only builds the scene; the controller does not start until a frame runs.
  speech_scene() : said(e.defaults().speech) {
    auto& s = e.scene();
    // The controllers find these objects by name, so the strings given to create() here have to
    // stay as the controllers spell them.
    description_icon = s.create("Audioicon").add_component<image>();
    name_icon = s.create("audio_obj").add_component<image>();
    description_icon->color = name_icon->color = content_tint;
    content = s.create("Content").add_component<text_label>();
    content->text = description;
    popup = s.create("popup menu").add_component<animator>();
    auto& side = s.create("SideMenuInOut");
    side_flags = side.add_component<animator>();
    side_menu = side.add_component<viewpanhide>();
    home = s.create("home").add_component<animator>();
    cam = s.create("CameraSystem").add_component<SmoothOrbitCam>();
    cam->home = &home->object();
    tts = s.create("Canvas").template add_component<T>();
    tts->c = off;
  }
  // Kept apart from the constructor so that a test can change the service, the objects or the
  // controller's fields before the first frame starts the controller.
  void start() { run_frames(e, 1); }
  lines calls_since(size_t from) const {
    return {said.calls().begin() + static_cast<std::ptrdiff_t>(from), said.calls().end()};
  }
  lines queued() const { return {said.queue().begin(), said.queue().end()}; }

  engine e;
  recording_speech& said;
  image* description_icon;
  image* name_icon;
  text_label* content;
  animator* popup;
  animator* side_flags;
  viewpanhide* side_menu;
  animator* home;
  SmoothOrbitCam* cam;
  T* tts;
};

struct ModelSceneSpeech : testing::Test {
  // The first frame has run before each test body, so call 0 is the initialize and calls_since(1)
  // is everything the test itself caused.
  ModelSceneSpeech() { m.start(); }
  speech_scene<TTSDemoSceneManager> m;
};

TEST_F(ModelSceneSpeech, StartInitializesUsEnglishWithBothTogglesOff) {
  EXPECT_EQ(m.said.calls(), (lines{"initialize en-US"}));
  EXPECT_FALSE(m.tts->Audio_speak);
  EXPECT_FALSE(m.tts->Audio_objectname);
  EXPECT_EQ(m.tts->colorsel, on);
  // Starting leaves the icons with the tint from the content; `c` is applied only when a toggle is
  // switched off.
  EXPECT_EQ(m.description_icon->color, content_tint);
  EXPECT_EQ(m.name_icon->color, content_tint);
}

TEST_F(ModelSceneSpeech, DescriptionToggleSpeaksTheTextAndTheNextPressStopsIt) {
  m.tts->play();
  EXPECT_TRUE(m.tts->Audio_speak);
  // The controller keeps its own copy of the label text, taken at the press.
  EXPECT_EQ(m.tts->stringToEdit, description);
  EXPECT_EQ(m.description_icon->color, on);
  EXPECT_EQ(m.queued(), (lines{description}));

  m.tts->play();
  EXPECT_FALSE(m.tts->Audio_speak);
  EXPECT_EQ(m.description_icon->color, off);
  EXPECT_TRUE(m.queued().empty());

  // A third press reads the label again.
  m.content->text = "Skull";
  m.tts->play();
  EXPECT_EQ(m.queued(), (lines{"Skull"}));
  // The changed label shows up in the last call, so the text is not cached from the first press.
  EXPECT_EQ(m.calls_since(1), (lines{"speak " + description, "stop", "speak Skull"}));
}

TEST_F(ModelSceneSpeech, AnEmptyDescriptionIsHandedOverAndTheToggleStillShowsOn) {
  m.content->text = "";
  m.tts->play();
  EXPECT_TRUE(m.tts->Audio_speak);
  EXPECT_EQ(m.description_icon->color, on);
  // The logged line is the word "speak", a space and the empty text: the controller passes it on
  // without a check of its own.
  EXPECT_EQ(m.calls_since(1), (lines{"speak "}));
}

TEST_F(ModelSceneSpeech, NameToggleClosesTheMenusThenArmsWithoutSpeaking) {
  // All three flags are set as if the menus were open, so the checks below can only pass if the
  // toggle clears them.
  m.popup->set_bool("back", true);
  m.side_flags->set_bool("back", true);
  m.side_menu->conviewd = true;
  m.tts->play_objectname();
  EXPECT_FALSE(m.popup->get_bool("back"));
  EXPECT_FALSE(m.side_flags->get_bool("back"));
  EXPECT_FALSE(m.side_menu->conviewd);
  EXPECT_TRUE(m.home->get_bool("back"));  // the rig's home button comes back
  EXPECT_TRUE(m.tts->Audio_objectname);
  EXPECT_EQ(m.name_icon->color, on);
  EXPECT_EQ(m.calls_since(1), lines{});
}

TEST_F(ModelSceneSpeech, TurningNamesOffWhileANameIsSpokenStopsIt) {
  m.tts->play_objectname();
  m.tts->play_obj("Heart");
  EXPECT_EQ(m.queued(), (lines{"Heart"}));
  m.tts->play_objectname();
  EXPECT_FALSE(m.tts->Audio_objectname);
  EXPECT_EQ(m.name_icon->color, off);
  EXPECT_TRUE(m.queued().empty());
  // The first stop comes from play_obj(), which clears the service before it speaks; the second
  // comes from switching the toggle off.
  EXPECT_EQ(m.calls_since(1), (lines{"stop", "speak Heart", "stop"}));
}

// Names are not armed here, yet play_obj() speaks: it does not look at `Audio_objectname`, so that
// decision lies with its caller.
TEST_F(ModelSceneSpeech, EachNameCutsOffTheOneBefore) {
  m.tts->play_obj("Heart");
  m.tts->play_obj("Skull");
  EXPECT_EQ(m.queued(), (lines{"Skull"}));
  // Only Skull can be finished, since the stop removed Heart from the queue without counting it as
  // finished.
  EXPECT_EQ(m.said.finish_utterance(), "Skull");
  EXPECT_EQ(m.said.finished(), (lines{"Skull"}));
}

TEST_F(ModelSceneSpeech, ApplicationQuitShutsSpeechDown) {
  m.e.quit();
  EXPECT_EQ(m.said.calls().back(), "shutdown");
}

// The flags record how far play_objectname() gets when `object` cannot be found.
struct missing_case {
  const char* object;  // made inactive, so finding it by name fails
  bool popup_closed, side_closed, menu_closed, armed;
};

// The rows trace the order of the steps: popup menu, side menu, camera, arming, tint. Without
// "SideMenuInOut", for example, the popup is already closed but nothing after it happens. Without
// "audio_obj" only the tint is left out, so names are armed although the icon does not show it.
TEST(ModelSceneSpeechMissing, NameToggleEndsAtTheStepThatMissesAnObject) {
  for (const auto& c : std::initializer_list<missing_case>{
           {"popup menu", false, false, false, false},
           {"SideMenuInOut", true, false, false, false},
           {"CameraSystem", true, true, true, false},
           {"audio_obj", true, true, true, true},
       }) {
    SCOPED_TRACE(c.object);
    speech_scene<TTSDemoSceneManager> m;
    m.start();
    m.popup->set_bool("back", true);
    m.side_flags->set_bool("back", true);
    m.side_menu->conviewd = true;
    // Done after the start and after the flags are set, so the object is still found here and goes
    // missing only for the toggle.
    m.e.scene().find(c.object)->set_active(false);
    m.tts->play_objectname();
    EXPECT_EQ(!m.popup->get_bool("back"), c.popup_closed);
    EXPECT_EQ(!m.side_flags->get_bool("back"), c.side_closed);
    EXPECT_EQ(!m.side_menu->conviewd, c.menu_closed);
    EXPECT_EQ(m.tts->Audio_objectname, c.armed);
    EXPECT_EQ(m.name_icon->color, content_tint);
  }
}

// The flag is set before any lookup, so it stays true in both cases. Without "Content" no text is
// read; without "Audioicon" the text has been read, but the toggle ends before speaking it.
TEST(ModelSceneSpeechMissing, DescriptionToggleEndsAtTheStepThatMissesAnObject) {
  for (const char* missing : {"Content", "Audioicon"}) {
    SCOPED_TRACE(missing);
    speech_scene<TTSDemoSceneManager> m;
    m.start();
    m.e.scene().find(missing)->set_active(false);
    m.tts->play();
    EXPECT_TRUE(m.tts->Audio_speak);
    EXPECT_EQ(m.tts->stringToEdit, std::string(missing) == "Content" ? "" : description);
    EXPECT_TRUE(m.queued().empty());
  }
}

TEST(ModelSceneSpeechUnavailable, TogglesStillChangeStateAndTint) {
  speech_scene<TTSDemoSceneManager> m;
  // Has to be set before start(), since the locale is tried when the controller initializes speech
  // in the first frame.
  m.said.unavailable_locales = {"en-US"};
  m.start();
  ASSERT_EQ(m.said.status(), speech_status::failed);
  m.tts->play();
  m.tts->play_objectname();
  EXPECT_TRUE(m.tts->Audio_speak);
  EXPECT_TRUE(m.tts->Audio_objectname);
  // The tints follow the toggles and not the service, so an icon shows on even though nothing is
  // queued.
  EXPECT_EQ(m.description_icon->color, on);
  EXPECT_EQ(m.name_icon->color, on);
  EXPECT_TRUE(m.queued().empty());
}

TEST(InfoSceneSpeech, NameToggleLeavesTheMenusAlone) {
  speech_scene<TTSDemoSceneManagerinfo> m;
  // With the model scene's controller this missing object would end the toggle at its first step;
  // here names are still armed.
  m.e.scene().find("popup menu")->set_active(false);
  m.start();
  EXPECT_EQ(m.said.calls(), (lines{"initialize en-US"}));
  m.side_flags->set_bool("back", true);
  m.tts->play_objectname();
  EXPECT_TRUE(m.tts->Audio_objectname);
  EXPECT_EQ(m.name_icon->color, on);
  EXPECT_TRUE(m.side_flags->get_bool("back"));
  m.tts->play();
  EXPECT_EQ(m.queued(), (lines{description}));
}

// The scroll variant reaches its icons and label through its fields.
struct ScrollSceneSpeech : testing::Test {
  ScrollSceneSpeech() {
    auto& s = m.e.scene();
    // A separate image on an object with another name, so a test can tell the icon reached through
    // the field from the "Audioicon" a lookup by name would find.
    m.tts->Audioicon1 = &s.create("description icon").add_component<image>()->object();
    m.tts->Audioiobj = &m.name_icon->object();
    m.tts->contant = &m.content->object();
  }
  speech_scene<tts_forscroll> m;
};

TEST_F(ScrollSceneSpeech, StartsWithNamesArmedAndTheFirstPressTurnsThemOff) {
  m.start();
  EXPECT_EQ(m.said.calls(), (lines{"initialize en-US"}));
  EXPECT_TRUE(m.tts->Audio_objectname);
  EXPECT_FALSE(m.tts->Audio_speak);
  // Unlike the model scene's controller, this one reads the label at start, before any press.
  EXPECT_EQ(m.tts->stringToEdit, description);
  EXPECT_EQ(m.name_icon->color, content_tint);  // armed by the flag alone

  m.tts->play_obj("Heart");
  // Names start armed, so this first press switches them off and also cuts off the name just
  // spoken.
  m.tts->play_objectname();
  EXPECT_FALSE(m.tts->Audio_objectname);
  EXPECT_EQ(m.name_icon->color, off);
  EXPECT_TRUE(m.queued().empty());
}

TEST_F(ScrollSceneSpeech, GuiPassSetsItsOwnOnTint) {
  m.start();
  // Differs from the `on` tint of the model scene's controller, so the shared constant cannot be
  // used here.
  EXPECT_EQ(m.tts->colorsel, (color{0, 255, 255, 255}));
  m.tts->play();
  auto* icon = m.tts->Audioicon1->get_component<image>();
  EXPECT_EQ(icon->color, (color{0, 255, 255, 255}));
  EXPECT_EQ(m.description_icon->color, content_tint);  // the one found by name is not its icon
  EXPECT_EQ(m.queued(), (lines{description}));
}

TEST_F(ScrollSceneSpeech, WithoutItsLabelStartStopsBeforeArmingNames) {
  // Cleared before the first frame. The checks then show the order inside the start: speech is
  // initialized first, the label is read next, and names are armed only after that.
  m.tts->contant = nullptr;
  m.start();
  EXPECT_EQ(m.said.calls(), (lines{"initialize en-US"}));
  EXPECT_FALSE(m.tts->Audio_objectname);
  EXPECT_EQ(m.tts->stringToEdit, "");
}

TEST(AudioIcon, FirstPressTintsWhiteAndEveryLaterOneRed) {
  engine e;
  auto& icon = e.scene().create("audio icon");
  auto* tint = icon.add_component<image>();
  auto* a = icon.add_component<audio>();
  icon.add_component<AudioInfo>();
  run_frames(e, 1);
  // `audi` means that the white press is still to come. The first press clears it and later
  // presses do not set it again.
  EXPECT_TRUE(a->audi);
  a->active();
  EXPECT_EQ(tint->color, (color{1, 1, 1, 1}));
  a->active();
  // A third press shows that red stays; a plain two-way toggle would be back at white here.
  a->active();
  EXPECT_EQ(tint->color, (color{1, 0, 0, 1}));
  EXPECT_FALSE(a->audi);
}

TEST(AudioIcon, WithoutAnImageAPressOnlyUsesUpTheWhite) {
  engine e;
  auto* a = e.scene().create("bare").add_component<audio>();
  run_frames(e, 1);
  a->active();
  // The flag is cleared even though there is nothing to tint.
  EXPECT_FALSE(a->audi);
}

}  // namespace
}  // namespace bq::test

// Speech on the shipped model scene: the two icons of the details panel, the
// name said on selection and the description switched off by it, against the
// recording speech service the engine starts with or espeak-ng feeding a
// recording audio sink.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "language/maltylanguage.h"
#include "platform/backends/espeak/espeak_speech.h"
#include "platform/default_services.h"
#include "platform/services/recording_audio_sink.h"
#include "platform/ui/image.h"
#include "speech/TTSDemoSceneManager.h"
#include "tests/support/model_scene.h"

namespace bq::test {
namespace {

using namespace std::chrono_literals;
using lines = std::vector<std::string>;
using record = recording_audio_sink::record;

// Scene path of the name icon. Presses and tint lookups both go through it, so it has to match the
// object's place in the scene exactly.
const std::string name_icon = "Canvas/infopananimation/Speech/audio_obj";
const std::string description_icon = "Canvas/infopananimation/Speech/Audioicon";
// Compared channel by channel with what the icon holds, so these must be the controller's own
// numbers and not a rescaled equivalent.
const color on{0, 150, 255, 255};
const color white{1, 1, 1, 1};

struct ModelSpeech : testing::Test {
  // Settling first lets the canvas start speech, so "initialize en-US" is already call 0 and tests
  // that count from the start of the log use index 1.
  void SetUp() override { m.settle(); }

  TTSDemoSceneManager& tts() { return m.get<TTSDemoSceneManager>("Canvas"); }
  color tint(const std::string& icon) { return m.get<image>(icon).color; }
  // Copies the log from index `from`, which must not exceed its size. With the calls "initialize
  // en-US", "stop", "speak Heart", a `from` of 1 gives "stop", "speak Heart".
  lines calls_since(size_t from) const {
    return {said.calls().begin() + static_cast<std::ptrdiff_t>(from), said.calls().end()};
  }
  lines queued() const { return {said.queue().begin(), said.queue().end()}; }

  model_scene m;
  // Refers into the engine owned by `m`, so `m` has to stay declared above it: members are
  // initialized in declaration order.
  recording_speech& said = m.e.defaults().speech;
};

TEST_F(ModelSpeech, CanvasStartsSpeechInUsEnglishWithBothIconsOff) {
  // Comparing the whole log also proves that nothing is spoken at start.
  EXPECT_EQ(said.calls(), (lines{"initialize en-US"}));
  EXPECT_FALSE(tts().Audio_speak);
  EXPECT_FALSE(tts().Audio_objectname);
  EXPECT_EQ(tint(name_icon), tts().c);
  EXPECT_EQ(tint(description_icon), tts().c);
  // Without this difference the tint checks in the other tests could not tell an icon that is on
  // from one that is off.
  EXPECT_NE(tts().c, on);
}

TEST_F(ModelSpeech, DescriptionIconPressedTwiceStopsTheDescription) {
  m.tap_part("Heart");
  size_t before = said.calls().size();
  m.press_button(description_icon);
  EXPECT_EQ(queued(), (lines{"The heart pumps the blood."}));
  EXPECT_EQ(tint(description_icon), on);

  m.press_button(description_icon);
  EXPECT_FALSE(tts().Audio_speak);
  EXPECT_TRUE(queued().empty());
  EXPECT_EQ(tint(description_icon), tts().c);
  // The exact list shows that the second press only stops; it does not speak the text again.
  EXPECT_EQ(calls_since(before), (lines{"speak The heart pumps the blood.", "stop"}));
}

TEST_F(ModelSpeech, ArmedNamesAreSaidOnEachSelectionCuttingOffTheOneBefore) {
  m.press_button(name_icon);
  EXPECT_TRUE(tts().Audio_objectname);
  EXPECT_EQ(tint(name_icon), on);
  EXPECT_EQ(said.calls().size(), 1u);  // arming says nothing

  m.tap_part("Heart");
  EXPECT_EQ(queued(), (lines{"Heart"}));
  m.tap_part("Stomach");
  EXPECT_EQ(queued(), (lines{"Stomach"}));
  // Every name is preceded by a stop, even the first, when nothing is being said. With the
  // initialize call that makes 1 + 2 + 2 = 5 calls, the count checked again after the deselection.
  EXPECT_EQ(calls_since(1), (lines{"stop", "speak Heart", "stop", "speak Stomach"}));

  // Tapping the selected part again deselects it without a word.
  m.tap_part("Stomach");
  EXPECT_FALSE(m.game().selectedobj);
  EXPECT_EQ(said.calls().size(), 5u);
}

TEST_F(ModelSpeech, TurningNamesOffWhileANameIsSaidStopsIt) {
  m.press_button(name_icon);
  m.tap_part("Heart");
  ASSERT_EQ(queued(), (lines{"Heart"}));

  m.press_button(name_icon);
  EXPECT_FALSE(tts().Audio_objectname);
  EXPECT_EQ(tint(name_icon), tts().c);
  EXPECT_TRUE(queued().empty());
  EXPECT_EQ(said.calls().back(), "stop");

  size_t before = said.calls().size();
  // With both toggles off a selection still updates the name shown, but sends the service neither
  // a stop nor a text.
  m.tap_part("Stomach");
  EXPECT_EQ(m.game().objectname, "Stomach");
  EXPECT_EQ(said.calls().size(), before);
}

TEST_F(ModelSpeech, SelectingAPartSwitchesTheDescriptionOff) {
  m.tap_part("Heart");
  m.press_button(description_icon);
  ASSERT_FALSE(queued().empty());

  m.tap_part("Stomach");
  EXPECT_FALSE(tts().Audio_speak);
  // A selection leaves the icon white, whereas a press that switches it off gives it the
  // controller's `c`.
  EXPECT_EQ(tint(description_icon), white);
  EXPECT_TRUE(queued().empty());
  EXPECT_EQ(said.calls().back(), "stop");
  EXPECT_EQ(m.text("Canvas/infopananimation/Scroll/Content"), "The stomach churns food.");

  // The next press speaks the new description.
  m.press_button(description_icon);
  EXPECT_EQ(queued(), (lines{"The stomach churns food."}));
}

TEST_F(ModelSpeech, WithBothOnASelectionEndsTheDescriptionAndSaysTheName) {
  m.tap_part("Heart");
  m.press_button(description_icon);
  m.press_button(name_icon);
  // Taken after both presses, so the comparison below covers only the calls caused by the tap.
  size_t before = said.calls().size();

  m.tap_part("Stomach");
  EXPECT_FALSE(tts().Audio_speak);
  EXPECT_EQ(tint(description_icon), white);
  // One stop ends the description; a second one would cut the name off too.
  EXPECT_EQ(calls_since(before), (lines{"stop", "speak Stomach"}));
  EXPECT_EQ(queued(), (lines{"Stomach"}));
}

// One way to take a speech object away while a description is being spoken. `description_stopped`
// is the expected outcome for both the queue and the controller's flag.
struct missing_case {
  const char* what;
  std::function<void(model_scene&)> remove;
  bool description_stopped;
};

// Without the controller reference the selection cannot reach speech, so the description runs on.
// With only the icon inactive the flag is still cleared and the queue emptied, so neither step
// depends on finding the icon. In both cases name, label and materials must change as usual.
TEST(ModelSpeechMissing, AMissingSpeechObjectLeavesTheSelectionWhole) {
  const missing_case cases[] = {
      {"speech controller", [](model_scene& s) { s.game().canvasG = nullptr; }, false},
      {"description icon", [](model_scene& s) { s.get(description_icon).set_active(false); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case damages its scene, so it gets a new one.
    model_scene fresh;
    fresh.settle();
    fresh.tap_part("Heart");
    fresh.get<TTSDemoSceneManager>("Canvas").play();
    auto& speech = fresh.e.defaults().speech;
    ASSERT_EQ(speech.queue().size(), 1u);
    c.remove(fresh);

    fresh.tap_part("Stomach");
    EXPECT_EQ(fresh.game().objectname, "Stomach");
    EXPECT_EQ(fresh.text("Canvas/infopananimation/Objectname"), "Stomach");
    EXPECT_EQ(fresh.material_of("Stomach"), "Select_material");
    // The part selected before gets its own material back.
    EXPECT_EQ(fresh.material_of("Heart"), "Heart");
    EXPECT_EQ(speech.queue().empty(), c.description_stopped);
    EXPECT_EQ(fresh.get<TTSDemoSceneManager>("Canvas").Audio_speak, !c.description_stopped);
  }
}

// espeak-ng synthesizing into a sink that plays only what the test lets it,
// so a name is still being said when the next selection comes.
struct ModelSpeechAloud : testing::Test {
  static constexpr auto patience = 10s;
  static constexpr size_t rate = 22050;

  void SetUp() override {
    // The service has to be replaced before the scene settles, because settling is what
    // initializes speech.
    m.e.services.speech = &speech;
    m.settle();
    auto until = std::chrono::steady_clock::now() + patience;
    // The voice starts on another thread. Leaving the loop on a timeout as well lets the assertion
    // below report the status that was reached.
    while (speech.status() == speech_status::starting && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(1ms);
    ASSERT_EQ(speech.status(), speech_status::ready);
  }
  // Plays a buffer at a time until `done` holds of what was recorded.
  bool play_until(const std::function<bool(const record&)>& done) {
    auto until = std::chrono::steady_clock::now() + patience;
    while (!done(sink.snapshot())) {
      if (std::chrono::steady_clock::now() > until) return false;
      // Wakes when the condition holds or there is audio to play, and after 10 ms at the latest,
      // so the deadline is checked again even if no audio arrives.
      sink.wait_for([&](const record& r) { return done(r) || r.queued() > 0; }, 10ms);
      // 22050 / 50 = 441 samples, which is 20 ms of sound.
      sink.play(rate / 50);
    }
    return true;
  }

  // False holds the audio until play() is called. The order of these three members matters: the
  // service uses the sink and the engine uses the service, so destruction runs from the scene back
  // to the sink.
  recording_audio_sink sink{false};
  espeak_speech speech{sink};
  model_scene m;
};

TEST_F(ModelSpeechAloud, TwoQuickSelectionsSayOnlyTheSecondNameInFull) {
  m.press_button(name_icon);
  m.tap_part("Heart");
  // Heart has begun and none of it is played yet when Stomach is selected.
  ASSERT_TRUE(sink.wait_for([](const record& r) { return !r.utterances.empty() && r.queued() > 0; },
                            patience));
  m.tap_part("Stomach");

  ASSERT_TRUE(play_until([](const record& r) {
    // The cut-off name keeps its entry in the record, so Stomach is the second utterance at index
    // 1.
    return r.utterances.size() == 2 && r.utterances[1].ended && r.queued() == 0;
  }));
  record r = sink.snapshot();
  EXPECT_FALSE(r.utterances[0].completed);
  // No sample had been played before the second tap, so any count above 0 would mean that Heart
  // was heard after being cut off.
  EXPECT_EQ(r.utterances[0].played, 0u);
  EXPECT_TRUE(r.utterances[1].completed);
  EXPECT_EQ(r.utterances[1].played, r.utterances[1].samples.size());
  // 22050 / 4 is 5512 in whole samples, a quarter of a second, which rules out a completed but
  // nearly empty utterance.
  EXPECT_GT(r.utterances[1].samples.size(), rate / 4);
  EXPECT_EQ(speech.language(), "en-us");
}

TEST_F(ModelSpeechAloud, NamesAreStillSaidInUsEnglishWhateverLanguageIsChosen) {
  auto& languages = m.get<maltylanguage>("Canvas");
  m.press_button(name_icon);
  for (int32_t id : {maltylanguage::hindi, 2 /* German */}) {
    SCOPED_TRACE(id);
    languages.SetLanguage(id);
    // Confirms that the language really changed; otherwise the voice check below would pass
    // without testing anything.
    ASSERT_EQ(m.game().Languageid, id);
    size_t before = sink.snapshot().utterances.size();
    // A different part on each pass, because tapping the selected part again would deselect it and
    // say nothing.
    m.tap_part(id == maltylanguage::hindi ? "Heart" : "Liver");
    ASSERT_TRUE(play_until([&](const record& r) {
      return r.utterances.size() == before + 1 && r.utterances.back().ended && r.queued() == 0;
    }));
    EXPECT_TRUE(sink.snapshot().utterances.back().completed);
    EXPECT_EQ(speech.language(), "en-us");
  }
}

}  // namespace
}  // namespace bq::test

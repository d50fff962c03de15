// The espeak-ng speech service against recording and WAV sinks: the worker
// thread, the queue, stop and shutdown. Also built alone under ThreadSanitizer.
#include "platform/backends/espeak/espeak_speech.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/log.h"
#include "platform/services/recording_audio_sink.h"
#include "platform/services/wav_audio_sink.h"
#include "tests/services/temp_folder.h"
#include "tests/speech_service/wav_read.h"

namespace bq {
namespace {

using namespace std::chrono_literals;
using record = recording_audio_sink::record;

// Only a guard against a hang: every wait here ends as soon as its condition holds.
constexpr auto patience = 10s;

// espeak-ng's rate, and the service's buffer and lead in samples.
constexpr size_t rate = 22050;
// Multiplying before dividing keeps the integer arithmetic exact enough: 20 ms would give 22050 *
// 20 / 1000 = 441 samples, while 20 / 1000 on its own is 0.
constexpr size_t buffer = rate * espeak_speech::buffer_ms / 1000;
// The amount of audio a test leaves unplayed when it wants synthesis finished but playback not.
constexpr size_t lead = rate * espeak_speech::lead_ms / 1000;

// Takes over five seconds to say, so a stop or shutdown soon after it begins lands in the middle
// of it.
const std::string long_text =
    "The heart is a muscular organ that pumps blood through the blood vessels of the "
    "circulatory system, bringing oxygen and nutrients to the tissues.";

// Polls a condition that the worker thread brings about. The condition is tested before the clock,
// so one that already holds returns true without sleeping. `done` runs on the test's thread while
// the worker is active, so it should only call what may be used from both.
template <class F>
bool eventually(F done) {
  auto until = std::chrono::steady_clock::now() + patience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// Waits for the end of starting and not for ready itself, so a failed start returns false at once
// instead of using up the whole timeout.
bool becomes_ready(espeak_speech& s) {
  return eventually([&] { return s.status() != speech_status::starting; }) &&
         s.status() == speech_status::ready;
}

// The platform log is shared between tests. Taking its lines before and after each test keeps
// messages from one out of the counts of another.
struct EspeakSpeech : testing::Test {
  EspeakSpeech() { platform_log().take(); }
  ~EspeakSpeech() override { platform_log().take(); }
};

// A requested locale and the espeak-ng language expected for it.
struct LanguageCase {
  const char* locale;
  const char* language;
};

// The rows fix the order of the fallbacks. Case and underscore do not matter, so "en_GB" finds
// "en-gb". "de-DE" has no entry of its own and falls back to "de". "fr-CA" finds neither "fr-ca"
// nor "fr" and ends at "en-us", as do an unknown and an empty locale.
TEST(EspeakLanguage, LocaleMapsToTheClosestLanguageWithAVoice) {
  const std::vector<std::string> languages{"en-us", "en-gb", "en", "de", "hi", "fr-fr"};
  for (auto [locale, language] : std::initializer_list<LanguageCase>{
           {"en-US", "en-us"},
           {"en_GB", "en-gb"},
           {"EN-us", "en-us"},
           {"en", "en"},
           {"de-DE", "de"},
           {"hi-IN", "hi"},
           {"fr-FR", "fr-fr"},
           {"fr-CA", "en-us"},  // neither fr-ca nor a bare fr has a voice
           {"tlh", "en-us"},
           {"", "en-us"},
       })
    EXPECT_EQ(espeak_speech::language_for(locale, languages), language) << locale;
}

TEST_F(EspeakSpeech, EspeakHasAVoiceForEachLocaleTheAppUses) {
  recording_audio_sink sink;
  espeak_speech s(sink);
  for (auto [locale, language] : std::initializer_list<LanguageCase>{
           {"en-US", "en-us"}, {"de-DE", "de"}, {"hi-IN", "hi"}, {"xx-YY", "en-us"}}) {
    // The same service is initialized again with no shutdown in between, so this also covers
    // changing the voice of a running service.
    s.initialize(locale);
    // The language changes on the worker thread, hence the wait. It is copied into the capture by
    // name because a structured binding cannot be captured by reference before C++20.
    EXPECT_TRUE(eventually([&, language = language] { return s.language() == language; }))
        << locale << " speaks " << s.language();
  }
  EXPECT_EQ(sink.snapshot().sample_rate, int(rate));
}

// Plays the held audio a buffer at a time while more than `keep` samples wait,
// letting the worker write more, until `done` holds of what was recorded.
template <class F>
bool play_until(recording_audio_sink& sink, F done, size_t keep = 0) {
  auto until = std::chrono::steady_clock::now() + patience;
  for (;;) {
    // Also wakes when there is audio to play, so a true result does not mean that `done` holds;
    // the next line has to ask again.
    if (!sink.wait_for([&](const record& r) { return done(r) || r.queued() > keep; }, patience))
      return false;
    if (done(sink.snapshot())) return true;
    // Bounds the loop as a whole. The wait above has a limit of its own, which covers only a
    // worker that has stopped producing audio.
    if (std::chrono::steady_clock::now() > until) return false;
    // Plays a whole buffer, so the amount left can drop below `keep` by up to one buffer.
    sink.play(buffer);
  }
}

TEST_F(EspeakSpeech, QueuedTextStartsOnlyOnceTheTextBeforeItHasPlayedOut) {
  recording_audio_sink sink(false);
  espeak_speech s(sink);
  s.initialize("en-US");
  ASSERT_TRUE(becomes_ready(s));
  s.speak("Heart");
  s.speak("Skull");
  EXPECT_TRUE(s.speaking());

  ASSERT_TRUE(play_until(sink, [](const record& r) {
    // The second utterance must have ended and nothing may be left queued; the end of synthesis
    // alone would leave its last samples unplayed.
    return r.utterances.size() == 2 && r.utterances[1].ended && r.queued() == 0;
  }));
  record r = sink.snapshot();
  ASSERT_EQ(r.utterances.size(), 2u);
  for (const auto& u : r.utterances) {
    EXPECT_TRUE(u.completed);
    EXPECT_EQ(u.played, u.samples.size());
    EXPECT_GT(u.samples.size(), rate / 4);  // a quarter second at least for either word
  }
  // Skull began only when nothing of Heart was left to play.
  EXPECT_EQ(r.utterances[1].unplayed_before, 0u);
  // The sink runs empty a moment before the worker notices, so speaking() is polled here and not
  // checked once.
  EXPECT_TRUE(eventually([&] { return !s.speaking(); }));
}

TEST_F(EspeakSpeech, StopCutsTheTextOffAtOnceAndDropsTheQueue) {
  recording_audio_sink sink(false);
  espeak_speech s(sink);
  s.initialize("en-US");
  ASSERT_TRUE(becomes_ready(s));
  s.speak(long_text);
  s.speak("Skull");
  // A little way into the long text, with the worker ahead of playback.
  ASSERT_TRUE(play_until(sink, [](const record& r) {
    return r.utterances.size() == 1 && r.utterances[0].played > rate / 4;
  }));
  // Makes sure there is unplayed audio at the stop; with an empty sink the drop checks below would
  // prove nothing.
  ASSERT_TRUE(sink.wait_for([](const record& r) { return r.queued() > 0; }, patience));

  s.stop();
  // Taken directly after stop() with no wait, so these checks require the audio to be gone by the
  // time the call returns.
  record at_stop = sink.snapshot();
  EXPECT_FALSE(s.speaking());
  EXPECT_EQ(at_stop.queued(), 0u);
  EXPECT_EQ(at_stop.drops, 1);

  // The worker closes the utterance on its own thread, possibly after stop() has returned, so this
  // has to be waited for.
  ASSERT_TRUE(sink.wait_for([](const record& r) { return r.utterances[0].ended; }, patience));
  record after = sink.snapshot();
  const auto& cut = after.utterances[0];
  EXPECT_FALSE(cut.completed);
  // Not one buffer of it was queued after stop() returned.
  EXPECT_EQ(cut.samples.size(), at_stop.utterances[0].samples.size());
  EXPECT_EQ(cut.played, at_stop.utterances[0].played);

  // Skull went with the queue: the next text is the second utterance.
  s.speak("Femur");
  ASSERT_TRUE(play_until(sink, [](const record& r) {
    return r.utterances.size() >= 2 && r.utterances.back().ended && r.queued() == 0;
  }));
  // The long text and Femur make two. Had Skull survived the stop, there would be a third.
  EXPECT_EQ(sink.snapshot().utterances.size(), 2u);
}

TEST_F(EspeakSpeech, StopWhileTheLastBufferPlaysDropsItAndFreesTheWorker) {
  recording_audio_sink sink(false);
  espeak_speech s(sink);
  s.initialize("en-US");
  ASSERT_TRUE(becomes_ready(s));
  s.speak("Heart");
  // Playback kept a lead behind, so Heart is synthesized and part of it still to play.
  ASSERT_TRUE(play_until(
      sink, [](const record& r) { return !r.utterances.empty() && r.utterances[0].ended; }, lead));
  ASSERT_GT(sink.snapshot().queued(), 0u);
  // Synthesis has ended, but the service counts as speaking until the sink has played the rest.
  EXPECT_TRUE(s.speaking());

  s.stop();
  EXPECT_FALSE(s.speaking());
  EXPECT_EQ(sink.snapshot().queued(), 0u);
  // A worker still waiting for the dropped audio to play out would never reach this text.
  s.speak("Skull");
  EXPECT_TRUE(play_until(sink, [](const record& r) {
    return r.utterances.size() == 2 && r.utterances[1].completed && r.queued() == 0;
  }));
}

TEST_F(EspeakSpeech, EmptyTextIsIgnored) {
  recording_audio_sink sink;
  espeak_speech s(sink);
  s.initialize("en-US");
  ASSERT_TRUE(becomes_ready(s));
  s.speak("");
  EXPECT_FALSE(s.speaking());
  s.speak("Heart");
  ASSERT_TRUE(sink.wait_for(
      [](const record& r) { return !r.utterances.empty() && r.utterances[0].ended; }, patience));
  EXPECT_TRUE(eventually([&] { return !s.speaking(); }));
  // One utterance in all, so the empty text did not leave an entry of its own.
  EXPECT_EQ(sink.snapshot().utterances.size(), 1u);
}

TEST_F(EspeakSpeech, TextSpokenWhileStartingWaitsForTheVoice) {
  recording_audio_sink sink;
  espeak_speech s(sink);
  // Spoken while the service is off, so it is dropped and not kept for later. Only Heart, given
  // after initialize(), may appear in the record.
  s.speak("before initialize");
  s.initialize("en-US");
  // Sent without waiting for ready, so the service has to hold the text while the voice loads.
  s.speak("Heart");
  ASSERT_TRUE(becomes_ready(s));
  ASSERT_TRUE(sink.wait_for(
      [](const record& r) { return !r.utterances.empty() && r.utterances[0].completed; },
      patience));
  EXPECT_TRUE(eventually([&] { return !s.speaking(); }));
  EXPECT_EQ(sink.snapshot().utterances.size(), 1u);
}

TEST_F(EspeakSpeech, ShutdownTwiceIsSafeAndInitializeStartsAgain) {
  recording_audio_sink sink(false);
  espeak_speech s(sink);
  s.shutdown();  // never started
  s.initialize("en-US");
  ASSERT_TRUE(becomes_ready(s));
  s.speak(long_text);
  // With held audio waiting in the sink, the shutdown comes while the worker is still in the
  // middle of the text.
  ASSERT_TRUE(sink.wait_for([](const record& r) { return r.queued() > 0; }, patience));

  s.shutdown();  // with the worker waiting on playback
  EXPECT_EQ(s.status(), speech_status::off);
  EXPECT_FALSE(s.speaking());
  record r = sink.snapshot();
  EXPECT_FALSE(r.open);
  // Shutdown drops the audio not yet played; it does not wait for the text to finish.
  EXPECT_EQ(r.queued(), 0u);
  s.shutdown();
  EXPECT_EQ(s.status(), speech_status::off);
  s.speak("ignored while off");
  EXPECT_FALSE(s.speaking());

  s.initialize("en-US");
  ASSERT_TRUE(becomes_ready(s));
  s.speak("Heart");
  EXPECT_TRUE(play_until(sink, [](const record& r) {
    // The sink's record outlives the restart: index 0 is the text cut off by the shutdown and
    // index 1 is Heart.
    return r.utterances.size() == 2 && r.utterances[1].completed && r.queued() == 0;
  }));
  EXPECT_TRUE(sink.snapshot().open);
}

// Audio played as it comes, or held until played: the two ways a worker meets a stop.
struct SpeakStopStorm : EspeakSpeech, testing::WithParamInterface<bool> {};

TEST_P(SpeakStopStorm, AThousandAlternatingCallsLeaveTheServiceWorking) {
  recording_audio_sink sink(GetParam());
  espeak_speech s(sink);
  s.initialize("en-US");
  ASSERT_TRUE(becomes_ready(s));
  for (int i = 0; i < 500; ++i) {
    // Even passes speak the long text and odd ones a single word, giving 500 speaks and 500 stops
    // with no wait between them. The stops can therefore meet the worker at different points of
    // its work.
    s.speak(i % 2 ? "Heart" : long_text);
    s.stop();
  }
  EXPECT_FALSE(s.speaking());
  EXPECT_EQ(sink.snapshot().queued(), 0u);

  s.speak("Heart");
  ASSERT_TRUE(play_until(sink, [](const record& r) {
    // Uses the last utterance and no fixed index, because a stop may come before the worker has
    // begun a text, which makes the number of entries vary from run to run.
    return !r.utterances.empty() && r.utterances.back().completed && r.queued() == 0;
  }));
  record r = sink.snapshot();
  // At least a quarter second of samples shows that no earlier stop has cut this text short.
  EXPECT_GT(r.utterances.back().samples.size(), rate / 4);
  s.shutdown();
}

INSTANTIATE_TEST_SUITE_P(Sinks, SpeakStopStorm, testing::Values(true, false), [](const auto& p) {
  return p.param ? "PlayedAtOnce" : "HeldUntilPlayed";
});

TEST_F(EspeakSpeech, WithoutASoundDeviceSpeechIsSynthesizedAndDiscarded) {
  recording_audio_sink sink;
  // Makes opening the sink fail. The service must still become ready and work through its queue.
  sink.open_error = "no sound device";
  espeak_speech s(sink);
  s.initialize("en-US");
  ASSERT_TRUE(becomes_ready(s));
  s.speak("Heart");
  s.speak("Skull");
  EXPECT_TRUE(eventually([&] { return !s.speaking(); }));
  // Initializing again meets the same missing device, yet the log below must hold the message only
  // once.
  s.initialize("en-GB");
  EXPECT_TRUE(eventually([&] { return s.language() == "en-gb"; }));
  EXPECT_EQ(
      platform_log().take(),
      (std::vector<std::string>{"speech: no sound device; speech is synthesized and discarded"}));
  EXPECT_TRUE(sink.snapshot().utterances.empty());
}

TEST_F(EspeakSpeech, AServiceThatCannotStartSaysSoOnceAndIgnoresEverything) {
  test::temp_folder empty;
  recording_audio_sink sink;
  // The empty folder stands in for the espeak-ng data, so the voice data cannot be loaded.
  espeak_speech s(sink, empty.path());
  s.initialize("en-US");
  EXPECT_TRUE(eventually([&] { return s.status() == speech_status::failed; }));
  s.initialize("en-US");
  s.speak("Heart");
  EXPECT_FALSE(s.speaking());
  s.stop();
  s.shutdown();
  s.shutdown();
  // After a failed start the status stays failed even through shutdown, unlike a working service,
  // which goes to off.
  EXPECT_EQ(s.status(), speech_status::failed);
  std::vector<std::string> log = platform_log().take();
  ASSERT_EQ(log.size(), 1u);
  // rfind with position 0 can match only at the start, so a result of 0 means that the line begins
  // with this prefix.
  EXPECT_EQ(log[0].rfind("speech: ", 0), 0u) << log[0];
  EXPECT_NE(log[0].find(empty.path().string()), std::string::npos) << log[0];
  EXPECT_TRUE(sink.snapshot().utterances.empty());
  EXPECT_FALSE(sink.snapshot().open);
}

TEST_F(EspeakSpeech, FinishWaitsForEverythingQueued) {
  recording_audio_sink sink;
  espeak_speech s(sink);
  // Called before any initialize; it has to return and not wait for a worker that was never
  // started.
  s.finish();  // nothing to wait for
  s.initialize("en-US");
  s.speak("Heart");
  s.speak(long_text);
  s.finish();
  // Checked once with no polling, because finish() may return only when nothing is left to say.
  EXPECT_FALSE(s.speaking());
  record r = sink.snapshot();
  ASSERT_EQ(r.utterances.size(), 2u);
  EXPECT_TRUE(r.utterances[0].completed && r.utterances[1].completed);
}

TEST_F(EspeakSpeech, EachUtteranceIsANumberedWavOfRealSpeech) {
  test::temp_folder dir;
  wav_audio_sink sink(dir / "spoken");
  espeak_speech s(sink);
  s.initialize("en-US");
  ASSERT_TRUE(becomes_ready(s));
  s.speak("Heart");
  s.speak(long_text);
  // Has to come before shutdown(), which drops whatever is still queued and would cut the second
  // file short.
  s.finish();
  s.shutdown();
  // The listing is compared as a whole, so a stray or extra file in the folder fails the test too.
  EXPECT_EQ(test::temp_folder::listing_of(dir / "spoken"),
            (std::vector<std::string>{"speech-0001.wav", "speech-0002.wav"}));

  // Files are numbered from 1 in the order spoken, so 1 is Heart and 2 is the sentence.
  test::wav heart = test::read_wav(sink.file_for(1));
  ASSERT_TRUE(heart.valid);
  EXPECT_EQ(heart.channels, 1);
  EXPECT_EQ(heart.bits, 16);
  EXPECT_EQ(heart.sample_rate, int(rate));
  // One spoken syllable with the pause after it.
  EXPECT_GT(heart.seconds(), 0.25);
  EXPECT_LT(heart.seconds(), 1.5);
  // Speech at a normal level is some thousands; silence is 0 and hiss a few dozen.
  EXPECT_GT(test::rms(heart.samples), 1000);

  test::wav sentence = test::read_wav(sink.file_for(2));
  ASSERT_TRUE(sentence.valid);
  // The wide range allows for a different speaking rate, yet still catches a text that was cut off
  // or synthesized twice over.
  EXPECT_GT(sentence.seconds(), 5.0);
  EXPECT_LT(sentence.seconds(), 15.0);
  EXPECT_GT(test::rms(sentence.samples), 1000);
}

}  // namespace
}  // namespace bq

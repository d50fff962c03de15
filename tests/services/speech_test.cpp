/*
 * Drives a speech service that keeps its queue and its calls in memory, where a test ends each
 * utterance by hand with finish_utterance(). Lines must come out in order, and speak() must queue
 * nothing unless the service is ready.
 */
#include <gtest/gtest.h>

#include "platform/services/recording_speech.h"

namespace bq {
namespace {

using lines = std::vector<std::string>;

lines queued(const recording_speech& s) { return {s.queue().begin(), s.queue().end()}; }

TEST(RecordingSpeech, SpeaksTheQueueInOrder) {
  recording_speech s;
  s.initialize("en-US");
  EXPECT_EQ(s.status(), speech_status::ready);
  EXPECT_FALSE(s.speaking());
  s.speak("Heart");
  s.speak("Skull");
  s.speak("Femur");
  EXPECT_TRUE(s.speaking());
  EXPECT_EQ(queued(s), (lines{"Heart", "Skull", "Femur"}));

  EXPECT_EQ(s.finish_utterance(), "Heart");
  EXPECT_EQ(queued(s), (lines{"Skull", "Femur"}));
  // Drops the whole queue, so neither Skull nor Femur reaches finished().
  s.stop();
  EXPECT_FALSE(s.speaking());
  // Finishing with nothing queued gives an empty string and records nothing.
  EXPECT_EQ(s.finish_utterance(), "");
  s.speak("Liver");
  EXPECT_EQ(s.finish_utterance(), "Liver");
  EXPECT_FALSE(s.speaking());

  EXPECT_EQ(s.finished(), (lines{"Heart", "Liver"}));
  EXPECT_EQ(s.calls(), (lines{"initialize en-US", "speak Heart", "speak Skull", "speak Femur",
                              "stop", "speak Liver"}));
}

TEST(RecordingSpeech, SaysNothingUnlessReady) {
  recording_speech s;
  // Set before initialize(), which fails for a locale listed here.
  s.unavailable_locales = {"tlh"};
  s.speak("before initialize");
  s.initialize("tlh");
  EXPECT_EQ(s.status(), speech_status::failed);
  s.speak("after a failed initialize");
  EXPECT_FALSE(s.speaking());

  // A failed initialize is not final; another locale can still bring the service up.
  s.initialize("de-DE");
  EXPECT_EQ(s.status(), speech_status::ready);
  s.speak("Herz");
  s.shutdown();
  EXPECT_EQ(s.status(), speech_status::off);
  EXPECT_FALSE(s.speaking());
  s.speak("after shutdown");
  EXPECT_FALSE(s.speaking());
  EXPECT_TRUE(s.finished().empty());
  // Requests without effect are logged too, while Herz, cut off by shutdown(), never counts as
  // finished.
  EXPECT_EQ(s.calls(),
            (lines{"speak before initialize", "initialize tlh", "speak after a failed initialize",
                   "initialize de-DE", "speak Herz", "shutdown", "speak after shutdown"}));
}

}  // namespace
}  // namespace bq

// How the bellquist executable sets up speech: --speech-wav and the sinks it picks.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/desktop_services.h"
#include "app/options.h"
#include "platform/services/recording_audio_sink.h"
#include "tests/services/temp_folder.h"
#include "tests/speech_service/wav_read.h"

namespace bq {
namespace {

using namespace std::chrono_literals;

TEST(SpeechWavOption, NamesTheFolderAndNeedsOne) {
  std::string error;
  auto o = parse_options({"--headless", "--script", "s.json", "--speech-wav", "out/speech"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->speech_wav, "out/speech");

  // Without the flag the folder stays empty, the same value the last test hands to install_speech
  // to get the device.
  o = parse_options({"--script", "s.json"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->speech_wav, "");

  // The flag comes last, so there is no argument left to take as its value and parsing returns
  // nothing.
  EXPECT_FALSE(parse_options({"--speech-wav"}, error));
  EXPECT_EQ(error, "--speech-wav needs a value");
}

// Gives up after 10000 sleeps of 1 ms, at least ten seconds, so stuck speech fails the test rather
// than hanging it. The final query also counts speech that ended during the last sleep.
bool finishes(speech& s) {
  for (int i = 0; i < 10000 && s.speaking(); ++i) std::this_thread::sleep_for(1ms);
  return !s.speaking();
}

TEST(InstallSpeech, AWavFolderTakesThePlaceOfTheDevice) {
  test::temp_folder dir;
  engine e;
  speech_output out;
  install_speech(e, (dir / "wav").string(), std::make_unique<recording_audio_sink>(), out);
  ASSERT_EQ(e.services.speech, out.speech.get());
  e.services.speech->initialize("en-US");
  e.services.speech->speak("Heart");
  ASSERT_TRUE(finishes(*e.services.speech));
  out.speech->shutdown();
  EXPECT_EQ(dir.listing_of(dir / "wav"), (std::vector<std::string>{"speech-0001.wav"}));
  // Silence has an rms of 0, and so does an invalid file, since read_wav then returns no samples.
  // This one check covers both.
  EXPECT_GT(test::rms(test::read_wav(dir / "wav" / "speech-0001.wav").samples), 1000);
}

TEST(InstallSpeech, WithoutAFolderSpeechGoesToTheDevice) {
  engine e;
  speech_output out;
  auto device = std::make_unique<recording_audio_sink>();
  // Taken before the move below leaves device null; usable while out still holds the sink.
  auto* heard = device.get();
  install_speech(e, "", std::move(device), out);
  e.services.speech->initialize("en-US");
  e.services.speech->speak("Heart");
  ASSERT_TRUE(finishes(*e.services.speech));
  auto r = heard->snapshot();
  ASSERT_EQ(r.utterances.size(), 1u);
  EXPECT_TRUE(r.utterances[0].completed);
}

}  // namespace
}  // namespace bq

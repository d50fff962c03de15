// The SDL audio sink on SDL's dummy driver, which pulls audio as a device
// would but plays it nowhere, and the speech service speaking through it.
#include "platform/backends/sdl/sdl_audio_sink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

#include "platform/backends/espeak/espeak_speech.h"
#include "platform/core/log.h"

namespace bq {
namespace {

using namespace std::chrono_literals;

// Sets an environment variable for the life of the test.
struct scoped_env {
  scoped_env(const char* name, const char* value) : name(name) { setenv(name, value, 1); }
  ~scoped_env() { unsetenv(name); }
  const char* name;
};

TEST(SdlAudioSink, DummyDevicePullsWhatIsWritten) {
  scoped_env driver("SDL_AUDIODRIVER", "dummy");
  sdl_audio_sink sink;
  std::string error;
  ASSERT_TRUE(sink.open(22050, error)) << error;
  std::vector<int16_t> tenth(2205, 1000);
  sink.write(tenth);
  auto played = std::async(std::launch::async, [&] { sink.wait_until_queued_at_most(0); });
  EXPECT_EQ(played.wait_for(5s), std::future_status::ready);
  sink.close();
}

TEST(SdlAudioSink, DropEndsAWaitAtOnce) {
  scoped_env driver("SDL_AUDIODRIVER", "dummy");
  sdl_audio_sink sink;
  std::string error;
  ASSERT_TRUE(sink.open(22050, error)) << error;
  std::vector<int16_t> minute(22050 * 60, 1000);
  sink.write(minute);
  auto played = std::async(std::launch::async, [&] { sink.wait_until_queued_at_most(0); });
  EXPECT_EQ(played.wait_for(50ms), std::future_status::timeout);  // a minute of audio is queued
  sink.drop();
  EXPECT_EQ(played.wait_for(5s), std::future_status::ready);
}

TEST(SdlAudioSink, NoDriverFailsToOpenWithTheReason) {
  scoped_env driver("SDL_AUDIODRIVER", "no-such-driver");
  sdl_audio_sink sink;
  std::string error;
  EXPECT_FALSE(sink.open(22050, error));
  EXPECT_EQ(error.rfind("no SDL audio: ", 0), 0u) << error;
}

TEST(SdlAudioSink, SpeechPlaysThroughTheDevice) {
  scoped_env driver("SDL_AUDIODRIVER", "dummy");
  platform_log().take();
  sdl_audio_sink sink;
  espeak_speech s(sink);
  s.initialize("en-US");
  s.speak("Heart");
  EXPECT_TRUE(s.speaking());
  auto until = std::chrono::steady_clock::now() + 10s;
  while (s.speaking() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
  EXPECT_FALSE(s.speaking());
  EXPECT_EQ(s.status(), speech_status::ready);
  s.shutdown();
  EXPECT_TRUE(platform_log().take().empty());
}

}  // namespace
}  // namespace bq

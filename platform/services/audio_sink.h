// Where synthesized speech goes: a sound device, a recording for tests, WAV
// files, or nowhere. Audio is 16-bit mono. The speech worker is the only
// caller except for drop(), which any thread may call to silence at once.
//
// A backend (the SDL sound device in platform/backends/sdl) supplies open()
// and close(), write() that never waits, the wait that keeps synthesis just
// ahead of playback, and drop() from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace bq {

class audio_sink {
 public:
  virtual ~audio_sink() = default;

  // Readies the sink for audio at this rate; false, with why in `error`, when
  // it cannot play (no device, a folder that cannot be written).
  virtual bool open(int sample_rate, std::string& error) = 0;
  virtual void close() = 0;

  // One utterance: its start, its samples as they are synthesized, and its
  // end (`completed` false when it was cut off).
  virtual void begin_utterance() = 0;
  // Queues samples behind those written before; never waits.
  virtual void write(std::span<const int16_t> samples) = 0;
  virtual void end_utterance(bool completed) = 0;

  // Waits until at most `samples` written samples are still to be played, so
  // synthesis stays just ahead of playback; drop() ends the wait.
  virtual void wait_until_queued_at_most(size_t samples) = 0;
  // Forgets every sample not yet played.
  virtual void drop() = 0;
};

// Plays everything at once into nothing: speech where there is no sound device.
class discarding_audio_sink : public audio_sink {
 public:
  bool open(int, std::string&) override { return true; }
  void close() override {}
  void begin_utterance() override {}
  void write(std::span<const int16_t>) override {}
  void end_utterance(bool) override {}
  void wait_until_queued_at_most(size_t) override {}
  void drop() override {}
};

}  // namespace bq

// An audio sink that plays through SDL's audio device: SDL's audio thread
// pulls the queued samples in device-sized buffers and plays silence while
// there are none. Without a sound device, set SDL_AUDIODRIVER=dummy or expect
// open() to fail (the speech then goes nowhere).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

#include "platform/services/audio_sink.h"

namespace bq {

class sdl_audio_sink : public audio_sink {
 public:
  // Samples a device buffer holds: what plays on after drop() at most.
  static constexpr int device_buffer_samples = 512;

  // Starts SDL's audio on the calling thread, the one that owns SDL.
  sdl_audio_sink();
  ~sdl_audio_sink() override;
  sdl_audio_sink(const sdl_audio_sink&) = delete;
  sdl_audio_sink& operator=(const sdl_audio_sink&) = delete;

  bool open(int sample_rate, std::string& error) override;
  void close() override;
  void begin_utterance() override {}
  void write(std::span<const int16_t> samples) override;
  void end_utterance(bool) override {}
  void wait_until_queued_at_most(size_t samples) override;
  void drop() override;

 private:
  static void pull(void* self, uint8_t* stream, int bytes);

  bool audio_started_ = false;
  std::string start_error_;
  uint32_t device_ = 0;
  std::mutex mutex_;
  std::condition_variable pulled_;
  std::deque<int16_t> queue_;
};

}  // namespace bq

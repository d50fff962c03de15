/*
 * Queues 16-bit mono samples and hands them to SDL's audio callback. write() appends under mutex_;
 * pull() takes from the front on SDL's audio thread and signals pulled_, which wakes
 * wait_until_queued_at_most() so that a writer can pace itself. Nothing drains the queue until
 * open() has succeeded.
 */
#include "platform/backends/sdl/sdl_audio_sink.h"

#include <SDL.h>

#include <algorithm>

namespace bq {

sdl_audio_sink::sdl_audio_sink() {
  audio_started_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!audio_started_) start_error_ = SDL_GetError();
}

sdl_audio_sink::~sdl_audio_sink() {
  close();
  if (audio_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool sdl_audio_sink::open(int sample_rate, std::string& error) {
  if (!audio_started_) {
    error = "no SDL audio: " + start_error_;
    return false;
  }
  if (device_) return true;
  SDL_AudioSpec want{};
  want.freq = sample_rate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = device_buffer_samples;
  want.callback = &sdl_audio_sink::pull;
  want.userdata = this;
  // No changes allowed: SDL converts to whatever the device takes.
  SDL_AudioSpec got{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (!device_) {
    error = std::string("no sound device: ") + SDL_GetError();
    return false;
  }
  // SDL opens a device paused; pull() is not called until this.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void sdl_audio_sink::close() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);  // waits for the audio thread to leave pull()
  // Zeroed before drop(), whose notify then wakes waiters to a predicate that is true whatever
  // count they asked for.
  device_ = 0;
  drop();
}

void sdl_audio_sink::write(std::span<const int16_t> samples) {
  std::lock_guard lock(mutex_);
  queue_.insert(queue_.end(), samples.begin(), samples.end());
}

void sdl_audio_sink::wait_until_queued_at_most(size_t samples) {
  std::unique_lock lock(mutex_);
  pulled_.wait(lock, [&] { return !device_ || queue_.size() <= samples; });
}

void sdl_audio_sink::drop() {
  {
    std::lock_guard lock(mutex_);
    queue_.clear();
  }
  pulled_.notify_all();
}

void sdl_audio_sink::pull(void* self, uint8_t* stream, int bytes) {
  auto& sink = *static_cast<sdl_audio_sink*>(self);
  auto* out = reinterpret_cast<int16_t*>(stream);
  size_t wanted = static_cast<size_t>(bytes) / sizeof(int16_t);
  {
    std::lock_guard lock(sink.mutex_);
    // A short queue is padded with silence: a 1024-byte buffer wants 512 samples, so with 200
    // queued, 200 are copied and 312 zeros follow.
    size_t n = std::min(wanted, sink.queue_.size());
    std::copy_n(sink.queue_.begin(), n, out);
    sink.queue_.erase(sink.queue_.begin(), sink.queue_.begin() + static_cast<ptrdiff_t>(n));
    std::fill(out + n, out + wanted, int16_t{0});
  }
  sink.pulled_.notify_all();
}

}  // namespace bq

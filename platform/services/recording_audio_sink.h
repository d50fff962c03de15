// An audio sink for tests: it keeps every utterance's samples and plays them
// either as they arrive or only when the test says, so a test controls how
// far playback has got while the speech worker runs.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/services/audio_sink.h"

namespace bq {

class recording_audio_sink : public audio_sink {
 public:
  struct utterance {
    std::vector<int16_t> samples;  // everything written
    size_t played = 0;
    size_t dropped = 0;
    bool ended = false;
    bool completed = false;
    // Samples of the utterances before it still to be played when it began.
    size_t unplayed_before = 0;
  };
  struct record {
    int sample_rate = 0;
    bool open = false;
    int drops = 0;
    std::vector<utterance> utterances;
    // Written and neither played nor dropped.
    size_t queued() const;
  };

  // With `plays_at_once`, what is written counts as played at once; without,
  // it waits for play().
  explicit recording_audio_sink(bool plays_at_once = true) : plays_at_once_(plays_at_once) {}

  // open() fails with this message when it is set.
  std::string open_error;

  bool open(int sample_rate, std::string& error) override;
  void close() override;
  void begin_utterance() override;
  void write(std::span<const int16_t> samples) override;
  void end_utterance(bool completed) override;
  void wait_until_queued_at_most(size_t samples) override;
  void drop() override;

  // A copy of everything so far.
  record snapshot() const;
  // Plays up to `samples` queued samples, oldest first; returns how many it played.
  size_t play(size_t samples);
  // Waits up to `limit` for `done` to hold of the record; returns whether it did.
  bool wait_for(const std::function<bool(const record&)>& done,
                std::chrono::milliseconds limit) const;

 private:
  bool plays_at_once_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  record record_;
};

}  // namespace bq

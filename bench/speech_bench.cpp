// The espeak-ng speech service: time from speak() of a part name to its first
// audio sample, time from stop() to the worker leaving a cut-off utterance,
// and the real-time factor of synthesis (seconds of synthesis per second of
// speech). The sink plays at once, so these are the service's own times.

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/backends/espeak/espeak_speech.h"

namespace {

using namespace bq;
using steady = std::chrono::steady_clock;

const char* description =
    "The heart is a muscular organ that pumps blood through the blood vessels of the "
    "circulatory system, bringing oxygen and nutrients to the tissues and carrying away "
    "carbon dioxide and other wastes.";

// Notes when each utterance's first sample and its end arrive.
class timing_sink : public audio_sink {
 public:
  bool open(int rate, std::string&) override {
    rate_ = rate;
    return true;
  }
  void close() override {}
  void begin_utterance() override {}
  void write(std::span<const int16_t> s) override {
    std::lock_guard lock(mutex_);
    if (!samples_ && !s.empty()) first_ = steady::now();
    samples_ += s.size();
    changed_.notify_all();
  }
  void end_utterance(bool) override {
    std::lock_guard lock(mutex_);
    end_ = steady::now();
    ended_ = true;
    changed_.notify_all();
  }
  void wait_until_queued_at_most(size_t) override {}
  void drop() override {}

  // Forgets the utterance before; called ahead of the speak() it times.
  void expect_utterance() {
    std::lock_guard lock(mutex_);
    samples_ = 0;
    ended_ = false;
  }
  // Waits for the first sample, then for the end; both times are returned.
  steady::time_point wait_first() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return samples_ > 0; });
    return first_;
  }
  steady::time_point wait_end() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return ended_; });
    return end_;
  }
  double seconds_written() {
    std::lock_guard lock(mutex_);
    return double(samples_) / rate_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int rate_ = 1;
  steady::time_point first_, end_;
  size_t samples_ = 0;
  bool ended_ = false;
};

void ready(espeak_speech& s) {
  s.initialize("en-US");
  while (s.status() == speech_status::starting) std::this_thread::yield();
}

double seconds(steady::time_point from, steady::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

void BM_SpeakToFirstSample(benchmark::State& state) {
  timing_sink sink;
  espeak_speech s(sink);
  ready(s);
  for (auto _ : state) {
    sink.expect_utterance();
    auto asked = steady::now();
    s.speak("Heart");
    state.SetIterationTime(seconds(asked, sink.wait_first()));
    sink.wait_end();
    while (s.speaking()) std::this_thread::yield();
  }
}
BENCHMARK(BM_SpeakToFirstSample)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_StopToUtteranceEnd(benchmark::State& state) {
  timing_sink sink;
  espeak_speech s(sink);
  ready(s);
  for (auto _ : state) {
    sink.expect_utterance();
    s.speak(description);
    sink.wait_first();
    auto asked = steady::now();
    s.stop();
    state.SetIterationTime(seconds(asked, sink.wait_end()));
  }
}
BENCHMARK(BM_StopToUtteranceEnd)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_SynthesisRealTimeFactor(benchmark::State& state) {
  timing_sink sink;
  espeak_speech s(sink);
  ready(s);
  double synthesis = 0, speech = 0;
  for (auto _ : state) {
    sink.expect_utterance();
    auto asked = steady::now();
    s.speak(description);
    synthesis += seconds(asked, sink.wait_end());
    speech += sink.seconds_written();
    while (s.speaking()) std::this_thread::yield();
  }
  state.counters["speech_s"] = speech / double(state.iterations());
  state.counters["real_time_factor"] = synthesis / speech;
}
BENCHMARK(BM_SynthesisRealTimeFactor)->Iterations(20)->Unit(benchmark::kMicrosecond);

}  // namespace

/*
 * Keeps each utterance's samples in memory and counts how many were played or dropped, so playback
 * is simulated by play() or, with plays_at_once_, by write() itself. Everything lives in record_
 * under mutex_, and each change notifies changed_, which the two waiting methods sleep on.
 */
#include "platform/services/recording_audio_sink.h"

namespace bq {

// In each utterance played + dropped stays at or below the sample count, so the unsigned
// subtraction can't wrap.
size_t recording_audio_sink::record::queued() const {
  size_t n = 0;
  for (const auto& u : utterances) n += u.samples.size() - u.played - u.dropped;
  return n;
}

bool recording_audio_sink::open(int sample_rate, std::string& error) {
  std::lock_guard lock(mutex_);
  if (!open_error.empty()) {
    error = open_error;
    return false;
  }
  record_.sample_rate = sample_rate;
  record_.open = true;
  changed_.notify_all();
  return true;
}

void recording_audio_sink::close() {
  std::lock_guard lock(mutex_);
  record_.open = false;
  changed_.notify_all();
}

void recording_audio_sink::begin_utterance() {
  std::lock_guard lock(mutex_);
  utterance u;
  // Counted before the new utterance is added: what earlier ones still had waiting when this one
  // began.
  u.unplayed_before = record_.queued();
  record_.utterances.push_back(std::move(u));
  changed_.notify_all();
}

void recording_audio_sink::write(std::span<const int16_t> samples) {
  std::lock_guard lock(mutex_);
  if (record_.utterances.empty()) return;
  auto& u = record_.utterances.back();
  u.samples.insert(u.samples.end(), samples.begin(), samples.end());
  if (plays_at_once_) u.played = u.samples.size() - u.dropped;
  changed_.notify_all();
}

void recording_audio_sink::end_utterance(bool completed) {
  std::lock_guard lock(mutex_);
  if (record_.utterances.empty()) return;
  record_.utterances.back().ended = true;
  record_.utterances.back().completed = completed;
  changed_.notify_all();
}

// Without plays_at_once_, only play() or drop() lowers the count, so another thread has to call
// one of them.
void recording_audio_sink::wait_until_queued_at_most(size_t samples) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return record_.queued() <= samples; });
}

void recording_audio_sink::drop() {
  std::lock_guard lock(mutex_);
  // Set from the totals rather than added up, so repeated drops are harmless: with 100 samples and
  // 30 played, dropped is 70 each time.
  for (auto& u : record_.utterances) u.dropped = u.samples.size() - u.played;
  ++record_.drops;
  changed_.notify_all();
}

recording_audio_sink::record recording_audio_sink::snapshot() const {
  std::lock_guard lock(mutex_);
  return record_;
}

size_t recording_audio_sink::play(size_t samples) {
  std::lock_guard lock(mutex_);
  size_t done = 0;
  for (auto& u : record_.utterances) {
    // Oldest first: with 30 and 40 samples queued, play(50) takes 30 and then 20. The result is
    // less than asked when the queue runs out.
    size_t take = std::min(samples - done, u.samples.size() - u.played - u.dropped);
    u.played += take;
    done += take;
  }
  changed_.notify_all();
  return done;
}

// `done` runs with mutex_ held, so it must look only at the record it is given and not call back
// into the sink. Returns its last answer, false if the limit passed first.
bool recording_audio_sink::wait_for(const std::function<bool(const record&)>& done,
                                    std::chrono::milliseconds limit) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, limit, [&] { return done(record_); });
}

}  // namespace bq

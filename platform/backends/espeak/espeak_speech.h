// Text to speech on espeak-ng. One worker thread per service makes every
// espeak-ng call: it synthesizes an utterance in espeak-ng's synchronous mode
// and hands the samples to an audio sink as they come, staying a little ahead
// of playback, then waits for the sink to play the utterance out before it
// starts the next. Calls from the main thread only take a lock the worker holds
// for a few instructions, so none of them waits for synthesis or audio.
//
// stop() moves the service to a new epoch: the worker's next buffer sees it
// and cuts the synthesis off, and the sink drops what it has not played.
//
// espeak-ng keeps its state in process-wide globals and can hang when it is
// terminated and started again, so it starts once per process and stays;
// services take turns with it. shutdown() ends the worker and closes the sink.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/services/audio_sink.h"
#include "platform/services/speech.h"

namespace bq {

class espeak_speech : public speech {
 public:
  // Length of the buffers espeak-ng hands over: how late a stop may cut off.
  static constexpr int buffer_ms = 20;
  // How far synthesis runs ahead of playback.
  static constexpr int lead_ms = 100;

  // The sink must outlive the service. Without a data folder, espeak-ng
  // finds its own; a folder given must hold espeak-ng's data (its phontab).
  explicit espeak_speech(audio_sink& sink, std::filesystem::path data_folder = {});
  ~espeak_speech() override;
  espeak_speech(const espeak_speech&) = delete;
  espeak_speech& operator=(const espeak_speech&) = delete;

  // Starts the worker if it is not running and (re)chooses the voice. Text
  // spoken while it starts waits in the queue. A failure to start is logged
  // once; the service then ignores what it is asked.
  void initialize(std::string locale) override;
  speech_status status() const override;
  // Queues non-empty text while the service is starting or ready.
  void speak(std::string text) override;
  void stop() override;
  // Stops, ends the worker and closes the sink; safe to call again.
  void shutdown() override;
  bool speaking() const override;
  // Blocks until everything queued has been said (or the service stopped or
  // failed). Not for frames: the headless runner calls it before it quits so
  // that what was asked for is heard, or written, whole.
  void finish();

  // The espeak-ng language the service speaks in ("en-us"); empty until ready.
  std::string language() const;

  // The language among `languages` a locale is spoken in: the whole tag
  // ("en-GB" -> "en-gb"), else its language ("de-DE" -> "de"), else US English.
  static std::string language_for(std::string_view locale,
                                  const std::vector<std::string>& languages);

 private:
  friend struct espeak_callback;

  void work();
  // Starts espeak-ng if no service has, opens the sink and picks the voice.
  bool start(const std::string& locale, std::string& error);
  void say(const std::string& text, uint64_t epoch);
  // From the synthesis: false once the utterance of `epoch` was stopped.
  bool accept(std::span<const int16_t> samples, uint64_t epoch);
  // Lines the worker left for the log, which belongs to the main thread.
  void flush_log() const;

  audio_sink& sink_;
  std::filesystem::path data_folder_;
  discarding_audio_sink nowhere_;  // where speech goes when the sink cannot open

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable quiet_;  // the queue ran out or was dropped
  std::deque<std::string> queue_;
  std::string locale_;
  bool locale_pending_ = false;
  bool quitting_ = false;
  bool saying_ = false;  // the worker is on an utterance of the current epoch
  uint64_t epoch_ = 0;
  speech_status status_ = speech_status::off;
  std::string language_;
  audio_sink* out_ = nullptr;  // the sink, or nowhere_; set by the worker
  bool failure_logged_ = false;
  mutable std::vector<std::string> log_lines_;

  // Worker only.
  int sample_rate_ = 0;
  size_t lead_samples_ = 0;

  std::thread worker_;
};

}  // namespace bq

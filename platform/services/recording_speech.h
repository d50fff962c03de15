// Speech that says nothing: it records every call in order and plays the queue
// by hand, so a test decides when an utterance ends.
#pragma once

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "platform/services/speech.h"

namespace bq {

class recording_speech : public speech {
 public:
  void initialize(std::string locale) override;
  speech_status status() const override { return status_; }
  void speak(std::string text) override;
  void stop() override;
  void shutdown() override;
  bool speaking() const override { return !queue_.empty(); }

  // Every call so far, oldest first: "initialize en-US", "speak Heart", "stop", "shutdown".
  const std::vector<std::string>& calls() const { return calls_; }
  // What is being said first, then what waits.
  const std::deque<std::string>& queue() const { return queue_; }
  // Ends the utterance being said and returns it ("" when silent); the next one starts.
  std::string finish_utterance();
  // What was said to the end, in order.
  const std::vector<std::string>& finished() const { return finished_; }

  // Locales initialize() fails for.
  std::set<std::string> unavailable_locales;

 private:
  speech_status status_ = speech_status::off;
  std::vector<std::string> calls_;
  std::deque<std::string> queue_;
  std::vector<std::string> finished_;
};

}  // namespace bq

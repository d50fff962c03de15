/*
 * Keeps speech as a queue whose front is the utterance being said. finish_utterance() moves that
 * one to finished_, while stop() and shutdown() discard the queue and leave finished_ alone.
 */
#include "platform/services/recording_speech.h"

namespace bq {

void recording_speech::initialize(std::string locale) {
  calls_.push_back("initialize " + locale);
  status_ = unavailable_locales.count(locale) ? speech_status::failed : speech_status::ready;
}

void recording_speech::speak(std::string text) {
  calls_.push_back("speak " + text);
  // Text that arrives before initialize() or after shutdown() is logged above but not queued.
  if (status_ == speech_status::ready) queue_.push_back(std::move(text));
}

void recording_speech::stop() {
  calls_.push_back("stop");
  queue_.clear();
}

void recording_speech::shutdown() {
  calls_.push_back("shutdown");
  queue_.clear();
  status_ = speech_status::off;
}

std::string recording_speech::finish_utterance() {
  if (queue_.empty()) return {};
  std::string said = std::move(queue_.front());
  queue_.pop_front();
  finished_.push_back(said);
  return said;
}

}  // namespace bq

// Text to speech. Every call returns at once: an engine may start, speak and
// stop on a worker thread, so whether initialization worked is read back from
// status() rather than returned. Utterances are queued and spoken in order.
//
// A backend (espeak-ng in platform/backends/espeak) supplies every call below
// without blocking the frame, stop() cutting off within a few milliseconds,
// and reports a failed start through status() instead of throwing.
#pragma once

#include <string>

namespace bq {

enum class speech_status { off, starting, ready, failed };

class speech {
 public:
  virtual ~speech() = default;

  // Starts the engine for a locale such as "en-US".
  virtual void initialize(std::string locale) = 0;
  virtual speech_status status() const = 0;
  // Queues text behind what is already being said; ignored unless ready, or
  // starting for an engine that holds what it is given until it is ready.
  virtual void speak(std::string text) = 0;
  // Cuts off what is being said and drops the queue.
  virtual void stop() = 0;
  // Stops and releases the engine; initialize() may start it again.
  virtual void shutdown() = 0;
  // Something is being said or waits in the queue.
  virtual bool speaking() const = 0;
};

}  // namespace bq

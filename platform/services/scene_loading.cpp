/*
 * Carries a load's outcome from the loader to its watchers: progress is a lone atomic, while done_
 * and errors_ change together under mutex_ before finish() wakes the waiters.
 */
#include "platform/services/scene_loading.h"

#include <algorithm>

namespace bq {

bool scene_load::done() const {
  std::lock_guard lock(mutex_);
  return done_;
}

std::vector<std::string> scene_load::errors() const {
  std::lock_guard lock(mutex_);
  return errors_;
}

void scene_load::wait() const {
  std::unique_lock lock(mutex_);
  // The condition covers both a finish() that came first and a spurious wakeup.
  finished_.wait(lock, [this] { return done_; });
}

void scene_load::report(float p) {
  // Only the loader writes, so reading then storing cannot lose a step.
  if (p > progress_.load(std::memory_order_relaxed))
    progress_.store(std::min(p, 1.0f), std::memory_order_release);
}

void scene_load::finish(std::vector<std::string> errors) {
  {
    std::lock_guard lock(mutex_);
    errors_ = std::move(errors);
    done_ = true;
    // Stored before the lock is released, so whoever sees done() true also reads progress 1.
    progress_.store(1, std::memory_order_release);
  }
  finished_.notify_all();
}

std::shared_ptr<const scene_load> failed_load(std::string name, std::string error) {
  auto op = std::make_shared<scene_load>(std::move(name));
  op->finish({std::move(error)});
  return op;
}

}  // namespace bq

// Loading scenes while the current one keeps running. A load is asked for by
// scene name or by build index and answers a scene_load to watch: its progress
// goes from 0 to 1 and it ends done, with or without errors. A scene that
// loaded without errors replaces the current one at the start of the next
// frame; a failed load leaves the current scene running.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace bq {

// One load, shared by whoever asked for it and the loader running it.
class scene_load {
 public:
  explicit scene_load(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  // From 0 to 1; never goes down; 1 once done.
  float progress() const { return progress_.load(std::memory_order_acquire); }
  bool done() const;
  // Done, with errors.
  bool failed() const { return !errors().empty(); }
  // What went wrong, one line each; empty until done.
  std::vector<std::string> errors() const;
  // Blocks until done.
  void wait() const;

  // For the loader running it.
  void report(float progress);
  void finish(std::vector<std::string> errors = {});

 private:
  std::string name_;
  std::atomic<float> progress_{0};
  mutable std::mutex mutex_;
  mutable std::condition_variable finished_;
  bool done_ = false;
  std::vector<std::string> errors_;
};

class scene_loading {
 public:
  virtual ~scene_loading() = default;

  // The scene of that name, from its file.
  virtual std::shared_ptr<const scene_load> load(std::string_view name) = 0;
  // The scene at that place in the build list.
  virtual std::shared_ptr<const scene_load> load_by_index(int build_index) = 0;
  // The current scene again, fresh from its file, found by its build index.
  virtual std::shared_ptr<const scene_load> reload() = 0;
  // The build index of the running scene; -1 when it is not in the build list.
  virtual int current_build_index() const = 0;
};

// A load that ended before it started, with one error.
std::shared_ptr<const scene_load> failed_load(std::string name, std::string error);

}  // namespace bq

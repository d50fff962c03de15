/*
 * Queues scene requests and serves them on one worker thread. load() pushes a job under the mutex
 * and returns its scene_load at once; work() pops the jobs in order, and run() builds the scene,
 * hands it to the engine and finishes that same scene_load. load_by_index() and reload() end in
 * load(). The mutex covers only the queue and the stop flag, so a long file load does not hold up
 * callers.
 */
#include "platform/async_scene_loader.h"

#include "platform/content/scene_loader.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/services/json_quoted.h"

namespace bq {

namespace {

// The share of the progress bar the file load takes; the hand-over ends it.
constexpr float load_share = 0.95f;

}  // namespace

async_scene_loader::async_scene_loader(engine& e, const class_registry& classes,
                                       std::filesystem::path content_folder,
                                       std::vector<std::filesystem::path> search_dirs)
    : engine_(e),
      classes_(classes),
      scenes_folder_(std::move(content_folder) / "scenes"),
      search_dirs_(std::move(search_dirs)) {
  std::vector<content_error> errors;
  builds_ = build_list::read(scenes_folder_ / "build.json", errors);
  for (auto& err : errors) log(err.to_string());
  worker_ = std::thread([this] { work(); });
}

async_scene_loader::~async_scene_loader() {
  std::deque<job> dropped;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Emptied under the same lock that sets the flag. The dropped loads are finished after the
    // join, so whoever holds one still sees it end.
    dropped.swap(queue_);
  }
  wake_.notify_all();
  worker_.join();
  for (auto& j : dropped) j.load->finish({"the loader shut down before the load started"});
}

std::filesystem::path async_scene_loader::scene_file(std::string_view name) const {
  return scenes_folder_ / (std::string(name) + ".json");
}

std::shared_ptr<const scene_load> async_scene_loader::load(std::string_view name) {
  if (!is_scene_name(name))
    return failed_load(std::string(name), json_quoted(name) + " is not a scene name");
  // Shared by the caller and the job, so it lives until both have let go of it.
  auto op = std::make_shared<scene_load>(std::string(name));
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({op, scene_file(name)});
  }
  wake_.notify_one();
  return op;
}

std::shared_ptr<const scene_load> async_scene_loader::load_by_index(int build_index) {
  if (auto* name = builds_.name_at(build_index)) return load(*name);
  return failed_load({}, "no scene at build index " + std::to_string(build_index));
}

std::shared_ptr<const scene_load> async_scene_loader::reload() {
  int index = current_build_index();
  // A negative index means the build list does not have the running scene.
  if (index < 0)
    return failed_load(
        engine_.scene().name,
        "the running scene " + json_quoted(engine_.scene().name) + " is not in the build list");
  return load_by_index(index);
}

int async_scene_loader::current_build_index() const {
  return builds_.index_of(engine_.scene().name);
}

void async_scene_loader::work() {
  for (;;) {
    job j;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Stopping is tested before the queue, so jobs still waiting are not started.
      if (stopping_) return;
      j = std::move(queue_.front());
      queue_.pop_front();
    }
    run(j);
  }
}

void async_scene_loader::run(job& j) {
  auto& op = *j.load;
  std::vector<std::string> errors;
  try {
    // Progress is scaled as it is passed on: a report of 0.5 from the file load becomes 0.475.
    auto result =
        load_scene_file(j.file, classes_,
                        load_options{[&op](float p) { op.report(p * load_share); }, search_dirs_});
    for (auto& err : result.errors) errors.push_back(err.to_string());
    // A scene with content errors was built only in part: it never replaces the running one.
    if (errors.empty()) engine_.set_scene_next_frame(std::move(result.scene));
  } catch (const std::exception& e) {
    // An exception leaving the thread function would end the process, so it becomes an error of
    // this load and the worker goes on.
    errors.push_back(j.file.string() + ": the load failed: " + e.what());
  }
  // Comes after the hand-over, so a load that finished without errors has already given its scene
  // to the engine.
  op.finish(std::move(errors));
}

}  // namespace bq

// Loads scene files on a worker thread. The scene is built there whole, with
// nothing else touching it, then handed to the engine, which puts it in place
// at the start of its next frame. Scene NAME is content/scenes/NAME.json under
// the content folder; the build list is content/scenes/build.json. Loads run
// one at a time in the order asked; when two finish before a frame starts, the
// later one is the scene that runs.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/services/build_list.h"
#include "platform/services/scene_loading.h"

namespace bq {

class class_registry;
class engine;

class async_scene_loader : public scene_loading {
 public:
  // Reads the build list at once and logs what is wrong with it. The registry
  // and the engine must outlive the loader. Scenes look for the files they
  // include in `search_dirs` when they are not beside them.
  async_scene_loader(engine& e, const class_registry& classes, std::filesystem::path content_folder,
                     std::vector<std::filesystem::path> search_dirs = {});
  // Waits for the load under way; the ones still queued end with an error.
  ~async_scene_loader() override;

  std::shared_ptr<const scene_load> load(std::string_view name) override;
  std::shared_ptr<const scene_load> load_by_index(int build_index) override;
  std::shared_ptr<const scene_load> reload() override;
  // The running scene is known by its name.
  int current_build_index() const override;

  const build_list& builds() const { return builds_; }
  std::filesystem::path scene_file(std::string_view name) const;

 private:
  struct job {
    std::shared_ptr<scene_load> load;
    std::filesystem::path file;
  };
  void work();
  void run(job& j);

  engine& engine_;
  const class_registry& classes_;
  std::filesystem::path scenes_folder_;
  std::vector<std::filesystem::path> search_dirs_;
  build_list builds_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<job> queue_;
  bool stopping_ = false;
  std::thread worker_;  // last, so it starts once everything above exists
};

}  // namespace bq

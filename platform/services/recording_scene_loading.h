// Scene loading that loads nothing: it records what was asked, in order
// ("load demo", "load index 2", "reload"), and every load ends at once with
// an error, so nothing waits on it forever.
#pragma once

#include <string>
#include <vector>

#include "platform/services/scene_loading.h"

namespace bq {

class recording_scene_loading : public scene_loading {
 public:
  std::shared_ptr<const scene_load> load(std::string_view name) override;
  std::shared_ptr<const scene_load> load_by_index(int build_index) override;
  std::shared_ptr<const scene_load> reload() override;
  int current_build_index() const override { return current_index; }

  const std::vector<std::string>& requests() const { return requests_; }

  int current_index = -1;

 private:
  std::shared_ptr<const scene_load> refuse(std::string request, std::string name);
  std::vector<std::string> requests_;
};

}  // namespace bq

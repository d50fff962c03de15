/*
 * Turns each load request into a line in requests_ and a scene_load that has already failed. The
 * three kinds of load differ only in the text they log and the name they pass on to refuse().
 */
#include "platform/services/recording_scene_loading.h"

namespace bq {

std::shared_ptr<const scene_load> recording_scene_loading::refuse(std::string request,
                                                                  std::string name) {
  requests_.push_back(std::move(request));
  return failed_load(std::move(name),
                     "scenes are not loaded here: this engine has no scene loader");
}

std::shared_ptr<const scene_load> recording_scene_loading::load(std::string_view name) {
  return refuse("load " + std::string(name), std::string(name));
}

std::shared_ptr<const scene_load> recording_scene_loading::load_by_index(int build_index) {
  return refuse("load index " + std::to_string(build_index), {});
}

std::shared_ptr<const scene_load> recording_scene_loading::reload() { return refuse("reload", {}); }

}  // namespace bq

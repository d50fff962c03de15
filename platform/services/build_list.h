// The scenes of a build, in order: a scene's place in the list is its build
// index. The list is a JSON file holding an array of scene names,
// content/scenes/build.json, and each name maps to content/scenes/NAME.json.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/content_error.h"

namespace bq {

// A scene name that maps to a file beside the others: not empty, no '/' or
// '\\', no control characters, not starting with '.'.
bool is_scene_name(std::string_view name);

class build_list {
 public:
  build_list() = default;
  explicit build_list(std::vector<std::string> names) : names_(std::move(names)) {}

  // Reads the list; whatever is wrong with the file is added to `errors`. An
  // entry that does not read leaves an empty place, so later indices hold.
  static build_list read(const std::filesystem::path& file, std::vector<content_error>& errors);

  // -1 when the scene is not in the list.
  int index_of(std::string_view name) const;
  // nullptr when no scene is at that index.
  const std::string* name_at(int index) const;
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::vector<std::string> names_;
};

}  // namespace bq

// Finding and loading the scene the command line names, for the viewer and the runner.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/options.h"
#include "platform/engine.h"

namespace bq {

class class_registry;

inline constexpr const char* default_scene = "model";

// A bare name is a scene under the content folder's scenes/; a .json name or a
// path is a file.
std::filesystem::path scene_path(const options& o, const std::string& name);

// Where scenes look for the files they include when these are not beside them:
// the content the build generates.
std::vector<std::filesystem::path> scene_search_dirs();

// Loads the scene file into the engine; writes every content problem to `err`
// and returns false on any.
bool load_scene_into(engine& e, const std::filesystem::path& file, const class_registry& classes,
                     std::ostream& err);

}  // namespace bq

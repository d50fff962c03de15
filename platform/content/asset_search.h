// Where a relative path written in a scene file (an include, a sprite's image)
// is found: beside that file first, then in each of the load's search folders
// in turn, so that content can name what the build generates.
#pragma once

#include <filesystem>
#include <span>
#include <string>

namespace bq {

// The file found, or empty with `looked` listing the folders tried, quoted.
// An absolute path is looked for only where it says.
std::filesystem::path find_asset(const std::filesystem::path& path,
                                 const std::filesystem::path& beside,
                                 std::span<const std::filesystem::path> search_dirs,
                                 std::string& looked);

}  // namespace bq

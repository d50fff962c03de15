/*
 * Tries the path in one folder after another and returns the first candidate that is a regular
 * file.
 */
#include "platform/content/asset_search.h"

#include <vector>

#include "platform/core/content_error.h"

namespace bq {

std::filesystem::path find_asset(const std::filesystem::path& path,
                                 const std::filesystem::path& beside,
                                 std::span<const std::filesystem::path> search_dirs,
                                 std::string& looked) {
  // Appended to a place, an absolute path replaces it.
  std::vector<std::filesystem::path> places{path.is_absolute() ? path.parent_path() : beside};
  if (path.is_relative()) places.insert(places.end(), search_dirs.begin(), search_dirs.end());
  for (auto& place : places) {
    auto candidate = (place / path).lexically_normal();
    // With an error code, a candidate that cannot be examined counts as not found instead of
    // throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    // Text is appended, so the caller starts with an empty string.
    if (!looked.empty()) looked += ", ";
    looked += in_quotes(place.empty() ? "." : place.string());
  }
  return {};
}

}  // namespace bq

/*
 * Reads the ordered scene names and answers lookups in both directions. read() collects problems
 * in the caller's error list and still returns a list, possibly empty. A rejected entry is stored
 * as an empty string, which index_of() and name_at() both treat as no scene.
 */
#include "platform/services/build_list.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/services/file_io.h"
#include "platform/services/json_quoted.h"

namespace bq {

using nlohmann::json;

bool is_scene_name(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    // Without the cast, bytes of UTF-8 names from 0x80 up would be negative where char is signed
    // and count as control characters.
    return c == '/' || c == '\\' || static_cast<unsigned char>(c) < ' ' || c == 0x7f;
  });
}

build_list build_list::read(const std::filesystem::path& file, std::vector<content_error>& errors) {
  auto error = [&](std::string pointer, std::string message) {
    errors.push_back({file.string(), std::move(pointer), std::move(message)});
  };
  build_list list;
  auto text = read_whole_file(file);
  if (text.status != read_status::ok) {
    error("", "cannot read the build list (" + text.error + ")");
    return list;
  }
  // With exceptions turned off, malformed text gives a discarded value, which is no array either
  // and so fails the check below.
  json doc = json::parse(text.bytes, nullptr, false);
  if (!doc.is_array()) {
    error("",
          doc.is_discarded() ? "malformed JSON" : "a build list is a JSON array of scene names");
    return list;
  }
  // A bad entry still takes its place, so the indices after it stay those of the file.
  for (std::size_t i = 0; i < doc.size(); ++i) {
    std::string name = doc[i].is_string() ? doc[i].get<std::string>() : "", problem;
    if (!doc[i].is_string())
      problem = "expected a scene name, got " + doc[i].dump();
    else if (!is_scene_name(name))
      problem = json_quoted(name) + " is not a scene name";
    else if (list.index_of(name) >= 0)
      problem = json_quoted(name) + " is listed twice";
    if (!problem.empty()) {
      error(pointer_to("", i), std::move(problem));
      // For ["a", 5, "b"] the stored names are "a", "" and "b", so "b" keeps index 2.
      name.clear();
    }
    list.names_.push_back(std::move(name));
  }
  return list;
}

int build_list::index_of(std::string_view name) const {
  if (name.empty()) return -1;
  auto it = std::find(names_.begin(), names_.end(), name);
  return it == names_.end() ? -1 : static_cast<int>(it - names_.begin());
}

const std::string* build_list::name_at(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= names_.size()) return nullptr;
  auto& name = names_[static_cast<std::size_t>(index)];
  return name.empty() ? nullptr : &name;
}

}  // namespace bq

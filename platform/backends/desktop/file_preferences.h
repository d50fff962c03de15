// Preferences kept in one JSON file, by default the user's
// ~/.config/bellquist/preferences.json. The file is read once, when the store is
// made, and replaced atomically on save(). A file that cannot be read or makes
// no sense is reported in the log, moved aside as preferences.json.corrupt (or
// .corrupt.2, ... when that is taken) and the store starts from defaults.
#pragma once

#include <filesystem>

#include "platform/services/memory_preferences.h"

namespace bq {

class file_preferences : public memory_preferences {
 public:
  // `folder` holds preferences.json; the user's config folder when not given.
  explicit file_preferences(std::filesystem::path folder = default_folder());

  // Creates the folder when needed.
  write_result save() override;
  const std::filesystem::path& file() const { return file_; }

  static std::filesystem::path default_folder();

 private:
  void read();
  void set_aside(const std::string& problem);

  std::filesystem::path file_;
};

}  // namespace bq

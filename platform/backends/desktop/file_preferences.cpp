/*
 * Loads preferences.json into the inherited values_ on construction and writes them back on
 * save(). A bad file goes through set_aside(), which leaves the store empty and the file's old
 * content under another name.
 */
#include "platform/backends/desktop/file_preferences.h"

#include "platform/backends/desktop/user_folders.h"
#include "platform/core/log.h"
#include "platform/services/preferences_json.h"

namespace bq {

namespace fs = std::filesystem;

file_preferences::file_preferences(fs::path folder)
    : file_(std::move(folder) / "preferences.json") {
  read();
}

fs::path file_preferences::default_folder() {
  return user_folder(user_folder_kind::config) / application_folder_name;
}

void file_preferences::read() {
  auto r = read_whole_file(file_);
  // No file yet is the normal first start, so nothing is logged.
  if (r.status == read_status::missing) return;
  if (r.status == read_status::unreadable) {
    set_aside("cannot be read (" + r.error + ")");
    return;
  }
  if (auto problem = decode_preferences(r.bytes, values_); !problem.empty())
    set_aside("is corrupt (" + problem + ")");
}

void file_preferences::set_aside(const std::string& problem) {
  // Drops whatever a failed decode may have left in values_.
  values_.clear();
  std::string line = file_.string() + ": preferences file " + problem + "; using defaults";
  fs::path aside = file_.string() + ".corrupt";
  auto taken = [](const fs::path& p) {
    std::error_code e;
    // symlink_status does not follow links, so a dangling link also counts as taken and is not
    // replaced by the rename. A status that cannot be determined counts as free, which ends the
    // search.
    auto t = fs::symlink_status(p, e).type();
    return t != fs::file_type::not_found && t != fs::file_type::none;
  };
  for (int n = 2; taken(aside); ++n) aside = file_.string() + ".corrupt." + std::to_string(n);
  std::error_code ec;
  fs::rename(file_, aside, ec);
  if (ec)
    line += ", and it could not be moved aside (" + ec.message() + ")";
  else
    line += ", the old file is kept as " + aside.string();
  log(line);
}

write_result file_preferences::save() {
  std::error_code ec;
  // With an empty folder, file_ is a bare name and there is no parent to create.
  if (!file_.parent_path().empty()) fs::create_directories(file_.parent_path(), ec);
  if (ec) return {"cannot create " + file_.parent_path().string() + ": " + ec.message()};
  return write_file_atomically(file_, encode_preferences(values_));
}

}  // namespace bq

/*
 * Keeps named files under one data folder, creating folders on demand and writing through an
 * atomic replace.
 */
#include "platform/backends/desktop/disk_files.h"

#include "platform/backends/desktop/user_folders.h"
#include "platform/core/log.h"

namespace bq {

namespace fs = std::filesystem;

fs::path disk_files::default_folder() {
  return user_folder(user_folder_kind::data) / application_folder_name;
}

fs::path disk_files::data_folder() {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  // A failure is only logged; the caller gets the path either way.
  if (ec) log("cannot create the data folder " + folder_.string() + ": " + ec.message());
  return folder_;
}

write_result disk_files::write_checked(const std::string& name, std::string_view bytes) {
  fs::path file = folder_ / name;
  std::error_code ec;
  // The name may contain folders: "a/b.json" needs folder_/a to exist before the write.
  fs::create_directories(file.parent_path(), ec);
  if (ec) return {"cannot create " + file.parent_path().string() + ": " + ec.message()};
  return write_file_atomically(file, bytes);
}

}  // namespace bq

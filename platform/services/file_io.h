// Whole-file reads and writes that never leave a half-written file behind: a
// new file is written beside the target under a temporary name, flushed to the
// disk, then renamed over the target, so a reader (or the next run after a
// crash) sees either the old file or the new one, whole.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace bq {

struct write_result {
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

// One atomic replacement of `target`, in stages. Dropped before commit(), it
// removes its temporary file and leaves the target as it was.
class staged_file {
 public:
  explicit staged_file(std::filesystem::path target);
  staged_file(const staged_file&) = delete;
  staged_file& operator=(const staged_file&) = delete;
  ~staged_file();

  // Appends to the temporary file.
  write_result write(std::string_view bytes);
  // Flushes the temporary file, renames it over the target and flushes the folder.
  write_result commit();

  const std::filesystem::path& temp_path() const { return temp_; }

 private:
  write_result fail(std::string what, int err);

  std::filesystem::path target_, temp_;
  int fd_ = -1;
  std::string error_;
};

write_result write_file_atomically(const std::filesystem::path& target, std::string_view bytes);

enum class read_status { ok, missing, unreadable };
struct read_result {
  read_status status = read_status::ok;
  std::string bytes;
  std::string error;  // why it could not be read, for unreadable
};
read_result read_whole_file(const std::filesystem::path& file);

// The reason an errno value names ("No such file or directory").
std::string error_text(int err);

}  // namespace bq

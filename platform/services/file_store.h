// The application's persistent data folder and whole-file writes into it.
// Names are relative to the folder and may not leave it.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/services/file_io.h"

namespace bq {

// "" when `name` is a relative path inside the data folder, else why not.
std::string check_data_file_name(std::string_view name);

class file_store {
 public:
  virtual ~file_store() = default;
  // The folder, created on demand.
  virtual std::filesystem::path data_folder() = 0;
  // Writes a whole file in the data folder (and the folders on its way),
  // replacing any old one atomically.
  write_result write_file(std::string_view name, std::string_view bytes);

 protected:
  virtual write_result write_checked(const std::string& name, std::string_view bytes) = 0;
};

// Files kept in memory by name; the folder it names is never created.
class recording_files : public file_store {
 public:
  std::filesystem::path data_folder() override { return folder; }
  const std::map<std::string, std::string>& files() const { return files_; }

  std::filesystem::path folder = "/nonexistent/bellquist";

 protected:
  write_result write_checked(const std::string& name, std::string_view bytes) override {
    files_[name] = std::string(bytes);
    return {};
  }

 private:
  std::map<std::string, std::string> files_;
};

}  // namespace bq

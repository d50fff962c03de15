// The data folder on disk: the user's ~/.local/share/bellquist unless told
// otherwise, made when first needed.
#pragma once

#include <filesystem>

#include "platform/services/file_store.h"

namespace bq {

class disk_files : public file_store {
 public:
  explicit disk_files(std::filesystem::path folder = default_folder())
      : folder_(std::move(folder)) {}
  // Logs when the folder cannot be made.
  std::filesystem::path data_folder() override;

  static std::filesystem::path default_folder();

 protected:
  write_result write_checked(const std::string& name, std::string_view bytes) override;

 private:
  std::filesystem::path folder_;
};

}  // namespace bq

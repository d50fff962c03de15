// The viewer's diagnostic log: the system's own log lines go to a file in the
// user's state folder (~/.local/state/bellquist/viewer.log), as a desktop
// application keeps its log, instead of filling the terminal. Each run starts
// the file anew and keeps the run before as viewer.log.1.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace bq {

class viewer_log {
 public:
  static constexpr const char* file_name = "viewer.log";

  // Opens the log in `folder`, making the folder, and echoes the platform log
  // into it; nullptr, with why in `error`, when the file cannot be written.
  static std::unique_ptr<viewer_log> open(const std::filesystem::path& folder, std::string& error);
  ~viewer_log();
  viewer_log(const viewer_log&) = delete;
  viewer_log& operator=(const viewer_log&) = delete;

  const std::filesystem::path& file() const { return file_; }
  std::FILE* stream() const { return stream_; }

 private:
  viewer_log(std::filesystem::path file, std::FILE* stream)
      : file_(std::move(file)), stream_(stream) {}

  std::filesystem::path file_;
  std::FILE* stream_;
};

// While it lives, what anything in the process writes to standard error goes
// to `to` instead: libraries that print their own complaints (the audio
// library looking for sound devices) write into the log, not the terminal.
// With a null `to` nothing changes.
class stderr_diversion {
 public:
  explicit stderr_diversion(std::FILE* to);
  ~stderr_diversion();
  stderr_diversion(const stderr_diversion&) = delete;
  stderr_diversion& operator=(const stderr_diversion&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace bq

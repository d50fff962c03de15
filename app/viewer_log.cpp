/*
 * Echoes the platform log into a file and, separately, repoints the process's standard error; each
 * destructor undoes its redirection.
 */
#include "app/viewer_log.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/log.h"

namespace bq {

namespace fs = std::filesystem;

std::unique_ptr<viewer_log> viewer_log::open(const fs::path& folder, std::string& error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  fs::path file = folder / file_name;
  fs::path previous = file;
  previous += ".1";
  if (fs::exists(file, ec)) fs::rename(file, previous, ec);
  std::FILE* f = std::fopen(file.c_str(), "w");
  if (!f) {
    error = "cannot write " + file.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  platform_log().echo_to(f);
  return std::unique_ptr<viewer_log>(new viewer_log(std::move(file), f));
}

viewer_log::~viewer_log() {
  // The echo has to end before the stream it writes to is closed.
  platform_log().stop_echoes();
  std::fclose(stream_);
}

stderr_diversion::stderr_diversion(std::FILE* to) {
  if (!to) return;
  // Both buffers are emptied first, so earlier text keeps its destination and its place ahead of
  // the diverted output.
  std::fflush(stderr);
  std::fflush(to);
  saved_ = ::dup(STDERR_FILENO);
  if (saved_ >= 0 && ::dup2(::fileno(to), STDERR_FILENO) < 0) {
    ::close(saved_);
    // Tells the destructor that there is nothing to restore.
    saved_ = -1;
  }
}

stderr_diversion::~stderr_diversion() {
  if (saved_ < 0) return;
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
}

}  // namespace bq

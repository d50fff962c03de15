// Opens web links on a Linux desktop with xdg-open, which hands them to the
// user's preferred browser. The command is built apart from starting it, so
// tests can check it without running anything.
#pragma once

#include <string>
#include <vector>

#include "platform/backends/desktop/process_spawn.h"
#include "platform/services/url_opener.h"

namespace bq {

class xdg_url_opener : public url_opener {
 public:
  explicit xdg_url_opener(process_launcher launch = spawn_detached) : launch_(std::move(launch)) {}

  static std::vector<std::string> command_for(const std::string& url) { return {"xdg-open", url}; }

 protected:
  // Logs why, when the browser could not be started.
  bool open_web_url(const std::string& url) override;

 private:
  process_launcher launch_;
};

}  // namespace bq

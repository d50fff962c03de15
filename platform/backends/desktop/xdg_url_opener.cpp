/*
 * Starts the command for a link through the launcher, whose empty answer counts as success.
 */
#include "platform/backends/desktop/xdg_url_opener.h"

#include "platform/core/log.h"

namespace bq {

bool xdg_url_opener::open_web_url(const std::string& url) {
  auto problem = launch_(command_for(url));
  if (problem.empty()) return true;
  log("cannot open " + url + ": " + problem);
  return false;
}

}  // namespace bq

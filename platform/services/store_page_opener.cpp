/*
 * Checks an identifier before anything is opened: open_store_page() either logs a refusal and
 * returns false, or passes the string to the subclass's open_checked_page() and returns its
 * answer.
 */
#include "platform/services/store_page_opener.h"

#include "platform/core/log.h"
#include "platform/services/json_quoted.h"

namespace bq {

namespace {

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_part(std::string_view part) {
  if (part.empty() || !is_letter(part.front())) return false;
  for (char c : part)
    if (!is_letter(c) && !is_digit(c) && c != '_') return false;
  return true;
}

}  // namespace

bool is_app_identifier(std::string_view id) {
  int parts = 0;
  for (;;) {
    auto dot = id.find('.');
    // Without a dot, substr() takes all that is left. "com.example.app" passes after three rounds,
    // while "com." leaves an empty last part and is refused.
    if (!is_part(id.substr(0, dot))) return false;
    ++parts;
    if (dot == std::string_view::npos) return parts >= 2;
    id.remove_prefix(dot + 1);
  }
}

bool store_page_opener::open_store_page(std::string_view app_id) {
  if (!is_app_identifier(app_id)) {
    log("refused to open the store page of " + json_quoted(app_id) +
        ": not an application identifier such as com.example.app");
    return false;
  }
  return open_checked_page(std::string(app_id));
}

}  // namespace bq

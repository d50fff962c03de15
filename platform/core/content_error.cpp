/*
 * Formats load errors and builds the JSON pointers and quoted names they use.
 */
#include "platform/core/content_error.h"

namespace bq {

std::string content_error::to_string() const {
  std::string s = file + ": ";
  if (!pointer.empty()) s += pointer + ": ";
  return s + message;
}

// One pass over the key keeps an escape's own '~' from being escaped again: "a/b~c" under "/fonts"
// gives "/fonts/a~1b~0c".
std::string pointer_to(std::string_view pointer, std::string_view key) {
  std::string s(pointer);
  s += '/';
  for (char c : key) {
    if (c == '~')
      s += "~0";
    else if (c == '/')
      s += "~1";
    else
      s += c;
  }
  return s;
}

std::string pointer_to(std::string_view pointer, std::size_t index) {
  return std::string(pointer) + '/' + std::to_string(index);
}

std::string in_quotes(std::string_view name) { return '"' + std::string(name) + '"'; }

}  // namespace bq

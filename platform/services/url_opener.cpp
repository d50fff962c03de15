/*
 * Passes a link to the subclass's open_web_url() only if is_web_url() accepts it; otherwise open()
 * logs the refusal and returns false.
 */
#include "platform/services/url_opener.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/services/json_quoted.h"

namespace bq {

namespace {

bool starts_with_no_case(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
           // Only b, the character from s, is lowered, so the prefix must be given in lower case.
           return a == (b >= 'A' && b <= 'Z' ? char(b - 'A' + 'a') : b);
         });
}

}  // namespace

bool is_web_url(std::string_view url) {
  std::string_view rest;
  if (starts_with_no_case(url, "https://"))
    rest = url.substr(8);
  else if (starts_with_no_case(url, "http://"))
    rest = url.substr(7);
  else
    return false;
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#')
    return false;
  // Without the cast, bytes above 0x7f would be negative where char is signed and count as control
  // characters.
  return std::none_of(url.begin(), url.end(),
                      [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

bool url_opener::open(std::string_view url) {
  if (!is_web_url(url)) {
    log("refused to open " + json_quoted(url) + ": only http and https links are opened");
    return false;
  }
  return open_web_url(std::string(url));
}

}  // namespace bq

/*
 * Checks a name before any store sees it: write_file() refuses a bad one with the reason and
 * passes a good one to the derived class's write_checked(), which can rely on the check.
 */
#include "platform/services/file_store.h"

#include "platform/services/json_quoted.h"

namespace bq {

std::string check_data_file_name(std::string_view name) {
  if (name.empty()) return "a file needs a name";
  if (name.find('\0') != std::string_view::npos)
    return json_quoted(name) + " holds a NUL character";
  if (name.front() == '/') return json_quoted(name) + " is not inside the data folder";
  // Takes one part between slashes at a time. "a/../b" fails at "..", while "a//b" and "a/" fail
  // on an empty part; "a/b.txt" passes once its last part has no slash after it.
  for (std::string_view rest = name;;) {
    auto slash = rest.find('/');
    auto part = rest.substr(0, slash);
    if (part.empty() || part == "." || part == "..")
      return json_quoted(name) + " is not a plain path inside the data folder";
    if (slash == std::string_view::npos) return {};
    rest.remove_prefix(slash + 1);
  }
}

write_result file_store::write_file(std::string_view name, std::string_view bytes) {
  if (auto problem = check_data_file_name(name); !problem.empty()) return {problem};
  return write_checked(std::string(name), bytes);
}

}  // namespace bq

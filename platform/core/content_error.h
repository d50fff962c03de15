// Problems found in content, each tied to the file and the JSON pointer where
// the author can fix it, and the helpers that build those pointers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bq {

struct content_error {
  std::string file;
  std::string pointer;  // JSON pointer into the file ("" for the whole file)
  std::string message;

  // "file: /pointer: message", or "file: message" for the whole file.
  std::string to_string() const;
  bool operator==(const content_error&) const = default;
};

// The pointer to a member of the value at `pointer`, with '~' and '/' escaped.
std::string pointer_to(std::string_view pointer, std::string_view key);
// The pointer to an element of the array at `pointer`.
std::string pointer_to(std::string_view pointer, std::size_t index);

// A name as error messages quote it.
std::string in_quotes(std::string_view name);

}  // namespace bq

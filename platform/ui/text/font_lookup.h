// Finding installed font files through fontconfig: by family name, or by a
// language the font must cover. A lookup never silently settles for another
// family: asking for a family that is not installed is an error.
#pragma once

#include <string>
#include <string_view>

namespace bq {

struct font_location {
  std::string path;
  int face_index = 0;  // the face within a collection file (.ttc)
  std::string family;  // the family as the font names it first
  bool operator==(const font_location&) const = default;
};

// The regular face of `family` (compared ignoring case and spaces, against every
// name the font gives itself). On failure returns false, leaves `out` as it was
// and says why in `error`.
bool find_font_family(std::string_view family, font_location& out, std::string& error);

// A regular face that covers `language` (an RFC 3066 tag such as "hi" or
// "zh-cn"), preferring `family` when that one covers it.
bool find_font_for_language(std::string_view language, font_location& out, std::string& error,
                            std::string_view family = {});

}  // namespace bq

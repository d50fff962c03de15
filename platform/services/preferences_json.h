// The text of a preferences file: one JSON object with a section per type,
//   {"int": {"taps": 3}, "float": {"zoom": 1.5}, "string": {"language": "en"}}
// Floats are written in the shortest form that reads back as the same float;
// the non-finite ones as the strings "NaN", "Infinity" and "-Infinity".
#pragma once

#include <string>
#include <string_view>

#include "platform/services/preferences.h"

namespace bq {

std::string encode_preferences(const preference_map& values);
// Reads the text into `out`; returns "" or what is wrong with it, in which case
// `out` is left empty.
std::string decode_preferences(std::string_view text, preference_map& out);

}  // namespace bq

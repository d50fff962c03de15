// Conversions between the UTF-8 that labels store and the code points that the
// decoder, the shaper and the line breaker work on.
#pragma once

#include <string>
#include <string_view>

namespace bq {

// Malformed or truncated sequences, overlong forms and surrogates each become U+FFFD.
std::u32string utf8_to_code_points(std::string_view text);
// Code points beyond U+10FFFF and surrogates are written as U+FFFD.
std::string code_points_to_utf8(std::u32string_view text);

}  // namespace bq

// The legacy Hindi captions: text typed for the Kruti Dev display fonts, whose
// Remington typewriter layout puts Devanagari letters, half-forms and vowel
// signs on Latin letters and punctuation. Labels keep those characters as
// authored; this decoder turns them into Unicode Devanagari when they are drawn.
#pragma once

#include <string>
#include <string_view>

namespace bq {

// Whether a label's font name is one of the legacy display fonts.
bool is_legacy_hindi_font(std::string_view font_name);
// The installed family that decoded legacy text is drawn in.
inline constexpr std::string_view legacy_hindi_drawn_family = "Noto Sans Devanagari";

// Unicode Devanagari in the standard code point order: the short-i sign typed
// before its consonant cluster comes after it, the reph typed after its cluster
// comes before it, nukta forms with a composed code point use it. Characters the
// layout does not give a meaning pass through unchanged.
std::u32string decode_legacy_hindi(std::u32string_view text);
std::string decode_legacy_hindi(std::string_view utf8);

}  // namespace bq

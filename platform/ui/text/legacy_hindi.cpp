#include "platform/ui/text/legacy_hindi.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <map>
#include <vector>

#include "platform/ui/text/utf8.h"

namespace bq {

namespace {

constexpr char32_t virama = 0x094D, nukta = 0x093C, short_i = 0x093F, ra = 0x0930;

enum class kind {
  letter,   // written out as it is
  half,     // a consonant's half-form (ends with virama); the aa stroke after it completes it
  short_i,  // the short-i sign, typed before the consonant cluster it follows in Unicode
  reph,     // the ra on top, typed after the cluster it precedes in Unicode
  nukta,    // the dot below, which belongs before a half-form's virama
};

struct legacy_glyph {
  std::u32string_view keys;
  std::u32string_view text;
  kind k = kind::letter;
};

// Characters of the Remington layout. Keys of several characters are written
// as one glyph sequence and win over their parts.
constexpr legacy_glyph remington_keys[] = {
    // Independent vowels.
    {U"v", U"अ"},
    {U"vk", U"आ"},
    {U"b", U"इ"},
    {U"bZ", U"ई"},
    {U"m", U"उ"},
    {U"Å", U"ऊ"},
    {U"_", U"ऋ"},
    {U",", U"ए"},
    {U",s", U"ऐ"},
    {U"vks", U"ओ"},
    {U"vkS", U"औ"},
    {U"v‚", U"ऑ"},
    // Consonants.
    {U"d", U"क"},
    {U"x", U"ग"},
    {U"³", U"ङ"},
    {U"p", U"च"},
    {U"N", U"छ"},
    {U"t", U"ज"},
    {U">", U"झ"},
    {U"V", U"ट"},
    {U"B", U"ठ"},
    {U"M", U"ड"},
    {U"<", U"ढ"},
    {U"r", U"त"},
    {U"n", U"द"},
    {U"u", U"न"},
    {U"i", U"प"},
    {U"Q", U"फ"},
    {U"c", U"ब"},
    {U"e", U"म"},
    {U";", U"य"},
    {U"j", U"र"},
    {U"y", U"ल"},
    {U"G", U"ळ"},
    {U"o", U"व"},
    {U"l", U"स"},
    {U"g", U"ह"},
    // Conjuncts drawn as one glyph.
    {U"K", U"ज्ञ"},
    {U"J", U"श्र"},
    {U"=", U"त्र"},
    {U")", U"द्ध"},
    {U"}", U"द्व"},
    {U"|", U"द्य"},
    {U"í", U"द्द"},
    {U"Ø", U"क्र"},
    {U"Ý", U"फ्र"},
    {U"ô", U"क्क"},
    {U"Í", U"ट्ट"},
    {U"Î", U"ट्ठ"},
    {U"Ï", U"ड्ड"},
    {U"Ñ", U"कृ"},
    {U"Ó", U"ह्य"},
    {U"Ö", U"ह्म"},
    {U":", U"रू"},
    {U"#", U"रु"},
    // Half-forms; those of letters without their own full glyph become full
    // with the aa stroke ("Fk" is थ).
    {U"D", U"क्", kind::half},
    {U"[", U"ख्", kind::half},
    {U"X", U"ग्", kind::half},
    {U"?", U"घ्", kind::half},
    {U"P", U"च्", kind::half},
    {U"T", U"ज्", kind::half},
    {U".", U"ण्", kind::half},
    {U"R", U"त्", kind::half},
    {U"F", U"थ्", kind::half},
    {U"/", U"ध्", kind::half},
    {U"U", U"न्", kind::half},
    {U"I", U"प्", kind::half},
    {U"¶", U"फ्", kind::half},
    {U"C", U"ब्", kind::half},
    {U"H", U"भ्", kind::half},
    {U"E", U"म्", kind::half},
    {U"¸", U"य्", kind::half},
    {U"Y", U"ल्", kind::half},
    {U"O", U"व्", kind::half},
    {U"'", U"श्", kind::half},
    {U"Ü", U"श्", kind::half},
    {U"\"", U"ष्", kind::half},
    {U"L", U"स्", kind::half},
    {U"{", U"क्ष्", kind::half},
    {U"Ù", U"त्त्", kind::half},
    // Vowel signs.
    {U"k", U"ा"},
    {U"f", U"ि", kind::short_i},
    {U"h", U"ी"},
    {U"q", U"ु"},
    {U"w", U"ू"},
    {U"`", U"ृ"},
    {U"s", U"े"},
    {U"S", U"ै"},
    {U"ks", U"ो"},
    {U"kS", U"ौ"},
    {U"W", U"ॅ"},
    {U"kW", U"ॉ"},
    {U"‚", U"ॉ"},
    // Other signs.
    {U"a", U"ं"},
    {U"¡", U"ँ"},
    {U"%", U"ः"},
    {U"+", U"़", kind::nukta},
    {U"~", U"्"},
    {U"z", U"्र"},
    {U"ª", U"्र"},
    {U"Z", U"र्", kind::reph},
    // Digits and punctuation.
    {U"å", U"०"},
    {U"ƒ", U"१"},
    {U"„", U"२"},
    {U"…", U"३"},
    {U"†", U"४"},
    {U"‡", U"५"},
    {U"ˆ", U"६"},
    {U"‰", U"७"},
    {U"Š", U"८"},
    {U"‹", U"९"},
    {U"A", U"।"},
    {U"Œ", U"॰"},
    {U"]", U","},
    {U"-", U"."},
    {U"&", U"-"},
    {U"(", U";"},
    {U"@", U"/"},
    {U"\\", U"?"},
    {U"^", U"‘"},
    {U"*", U"’"},
    {U"¼", U"("},
    {U"½", U")"},
    {U"¿", U"{"},
    {U"À", U"}"},
    {U"¾", U"="},
};

constexpr size_t longest_key = 3;

const std::map<std::u32string_view, const legacy_glyph*>& glyphs_by_keys() {
  static const auto table = [] {
    std::map<std::u32string_view, const legacy_glyph*> t;
    for (const auto& g : remington_keys) t.emplace(g.keys, &g);
    return t;
  }();
  return table;
}

bool is_consonant(char32_t c) {
  return (c >= 0x0915 && c <= 0x0939) || (c >= 0x0958 && c <= 0x095F);
}

// Dependent vowel signs and the signs drawn over or after them.
bool is_vowel_sign(char32_t c) {
  return (c >= 0x093E && c <= 0x094C) || c == 0x093A || c == 0x093B || c == 0x094E || c == 0x094F ||
         (c >= 0x0955 && c <= 0x0957) || c == 0x0962 || c == 0x0963;
}
bool is_nasal(char32_t c) { return c >= 0x0900 && c <= 0x0903; }

// A decoded character, and whether it is a short-i sign still before its cluster.
struct piece {
  char32_t c;
  bool typed_early = false;
};

bool is_consonant_at(const std::vector<piece>& s, size_t i) {
  return i < s.size() && is_consonant(s[i].c);
}

// One past the consonant cluster starting at `i`: consonants joined by virama,
// each maybe with a nukta.
size_t cluster_end(const std::vector<piece>& s, size_t i) {
  ++i;
  while (i < s.size()) {
    if (s[i].c == nukta)
      ++i;
    else if (s[i].c == virama && is_consonant_at(s, i + 1))
      i += 2;
    else
      break;
  }
  return i;
}

// Where the cluster that ends at `end` (after its vowel signs) starts, or npos.
size_t cluster_start_before(const std::vector<piece>& s, size_t end) {
  size_t j = end;
  while (j > 0 && !s[j - 1].typed_early && (is_vowel_sign(s[j - 1].c) || is_nasal(s[j - 1].c))) --j;
  if (j > 0 && s[j - 1].c == nukta) --j;
  if (j == 0 || !is_consonant(s[j - 1].c)) return std::u32string::npos;
  --j;
  while (j >= 2 && s[j - 1].c == virama) {
    size_t k = j - 2;
    if (s[k].c == nukta && k > 0) --k;
    if (!is_consonant(s[k].c)) break;
    j = k;
  }
  return j;
}

void append(std::vector<piece>& out, std::u32string_view text) {
  for (char32_t c : text) out.push_back({c});
}

std::u32string finish(std::vector<piece>& s) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i].typed_early && is_consonant_at(s, i + 1)) {
      size_t end = cluster_end(s, i + 1);
      std::rotate(s.begin() + static_cast<ptrdiff_t>(i), s.begin() + static_cast<ptrdiff_t>(i) + 1,
                  s.begin() + static_cast<ptrdiff_t>(end));
      i = end - 1;
    }
  }
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // Vowel signs come before the nasal signs written over them.
    if (is_nasal(s[i].c) && i + 1 < s.size() && is_vowel_sign(s[i + 1].c))
      std::swap(s[i], s[i + 1]);
    char32_t c = s[i].c;
    // The three nukta letters that have a code point of their own compose.
    if (i + 1 < s.size() && s[i + 1].c == nukta && (c == 0x0928 || c == 0x0930 || c == 0x0933)) {
      out.push_back(c + 1);
      ++i;
      continue;
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace

bool is_legacy_hindi_font(std::string_view font_name) {
  constexpr std::string_view family = "kruti dev";
  if (font_name.size() < family.size()) return false;
  for (size_t i = 0; i < family.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(font_name[i])) != family[i]) return false;
  return true;
}

std::u32string decode_legacy_hindi(std::u32string_view text) {
  const auto& table = glyphs_by_keys();
  std::vector<piece> out;
  out.reserve(text.size() * 2);
  bool after_half = false;
  size_t i = 0;
  while (i < text.size()) {
    if (after_half && text[i] == U'k') {
      out.pop_back();  // the half-form's virama
      after_half = false;
      ++i;
      continue;
    }
    const legacy_glyph* g = nullptr;
    for (size_t n = std::min(longest_key, text.size() - i); n > 0 && !g; --n) {
      auto found = table.find(text.substr(i, n));
      if (found != table.end()) g = found->second;
    }
    if (!g) {
      out.push_back({text[i++]});
      after_half = false;
      continue;
    }
    i += g->keys.size();
    switch (g->k) {
      case kind::letter:
        append(out, g->text);
        after_half = false;
        break;
      case kind::half:
        append(out, g->text);
        after_half = true;
        break;
      case kind::short_i:
        out.push_back({short_i, true});
        after_half = false;
        break;
      case kind::nukta:
        out.insert(after_half ? out.end() - 1 : out.end(), piece{nukta});
        break;
      case kind::reph: {
        size_t at = cluster_start_before(out, out.size());
        if (at == std::u32string::npos) at = out.size();
        out.insert(out.begin() + static_cast<ptrdiff_t>(at), {piece{ra}, piece{virama}});
        after_half = false;
        break;
      }
    }
  }
  return finish(out);
}

std::string decode_legacy_hindi(std::string_view utf8) {
  return code_points_to_utf8(decode_legacy_hindi(utf8_to_code_points(utf8)));
}

}  // namespace bq

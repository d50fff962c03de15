#include "platform/ui/text/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <memory>

#include "platform/core/content_error.h"

namespace bq {

namespace {

struct pattern_deleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using pattern_ptr = std::unique_ptr<FcPattern, pattern_deleter>;

const FcChar8* fc_text(const std::string& s) { return reinterpret_cast<const FcChar8*>(s.c_str()); }

std::string pattern_string(FcPattern* p, const char* object, int n = 0) {
  FcChar8* s = nullptr;
  if (FcPatternGetString(p, object, n, &s) != FcResultMatch) return {};
  return reinterpret_cast<const char*>(s);
}

// The process's fontconfig configuration, read on first use. It is owned here
// rather than left to fontconfig's implicit default so that it is freed at exit.
FcConfig* config() {
  struct owned {
    FcConfig* config = FcInitLoadConfigAndFonts();
    ~owned() {
      if (config) FcConfigDestroy(config);
    }
  };
  static owned fonts;
  return fonts.config;
}

// The best installed face for the query after the configuration's substitutions
// (which also fill in regular weight and upright slant). Fontconfig always
// answers with something; callers check that it is what they asked for.
pattern_ptr best_match(FcPattern* query) {
  FcConfigSubstitute(config(), query, FcMatchPattern);
  FcDefaultSubstitute(query);
  FcResult result = FcResultNoMatch;
  return pattern_ptr(FcFontMatch(config(), query, &result));
}

// Family names compare as fontconfig compares them: without case or spaces.
std::string folded(std::string_view name) {
  std::string out;
  for (char c : name)
    if (c != ' ') out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return out;
}

bool has_family(FcPattern* p, const std::string& family) {
  std::string wanted = folded(family);
  for (int n = 0;; ++n) {
    std::string name = pattern_string(p, FC_FAMILY, n);
    if (name.empty()) return false;
    if (folded(name) == wanted) return true;
  }
}

// "zh-cn" wants that territory; a bare "zh" is content with any.
bool covers(FcPattern* p, const std::string& language) {
  FcLangSet* langs = nullptr;
  if (FcPatternGetLangSet(p, FC_LANG, 0, &langs) != FcResultMatch) return false;
  FcLangResult r = FcLangSetHasLang(langs, fc_text(language));
  bool any_territory = language.find_first_of("-_") == std::string::npos;
  return r == FcLangEqual || (r == FcLangDifferentTerritory && any_territory);
}

font_location location_of(FcPattern* p) {
  font_location l;
  l.path = pattern_string(p, FC_FILE);
  FcPatternGetInteger(p, FC_INDEX, 0, &l.face_index);
  l.family = pattern_string(p, FC_FAMILY);
  return l;
}

std::string closest(FcPattern* match) {
  return match ? " (the closest is " + in_quotes(pattern_string(match, FC_FAMILY)) + ")" : "";
}

}  // namespace

bool find_font_family(std::string_view family, font_location& out, std::string& error) {
  std::string name(family);
  pattern_ptr query(FcPatternCreate());
  FcPatternAddString(query.get(), FC_FAMILY, fc_text(name));
  pattern_ptr match = best_match(query.get());
  if (!match || !has_family(match.get(), name)) {
    error = "no installed font has the family " + in_quotes(name) + closest(match.get());
    return false;
  }
  out = location_of(match.get());
  return true;
}

bool find_font_for_language(std::string_view language, font_location& out, std::string& error,
                            std::string_view family) {
  std::string lang(language), name(family);
  // Fontconfig ranks the family above the language, so a preferred family that
  // lacks the language would win: it is asked for alone first.
  auto match_for = [&](bool with_family) {
    pattern_ptr query(FcPatternCreate());
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, fc_text(lang));
    FcPatternAddLangSet(query.get(), FC_LANG, langs);
    FcLangSetDestroy(langs);
    if (with_family) FcPatternAddString(query.get(), FC_FAMILY, fc_text(name));
    return best_match(query.get());
  };
  pattern_ptr match;
  if (!name.empty()) {
    match = match_for(true);
    if (match && !(has_family(match.get(), name) && covers(match.get(), lang))) match.reset();
  }
  if (!match) match = match_for(false);
  if (!match || !covers(match.get(), lang)) {
    error = "no installed font covers the language " + in_quotes(lang) + closest(match.get());
    return false;
  }
  out = location_of(match.get());
  return true;
}

}  // namespace bq

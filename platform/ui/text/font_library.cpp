/*
 * Resolves family names to loaded faces through two caches: families_ by name, failures included,
 * and faces_ by file path and face index. Callers get plain pointers that stay valid until the
 * library is destroyed, since faces are not dropped earlier.
 */
#include "platform/ui/text/font_library.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace bq {

const std::vector<std::string>& viewer_font_families() {
  static const std::vector<std::string> families = {"Noto Sans", "Noto Sans Devanagari",
                                                    "WenQuanYi Micro Hei", "Material Icons"};
  return families;
}

font_library::font_library(std::vector<std::string> fallback_families)
    : fallback_families_(std::move(fallback_families)) {
  FT_Library library = nullptr;
  // A failed start leaves library_ null, which open reports later.
  if (FT_Init_FreeType(&library) == 0) library_ = library;
}

font_library::~font_library() {
  // Members outlive this body, so without the clear the faces would be released after FreeType had
  // shut down.
  faces_.clear();
  if (library_) FT_Done_FreeType(library_);
}

font_face* font_library::open(const font_location& where, std::string& error) {
  for (auto& f : faces_)
    if (f->location().path == where.path && f->location().face_index == where.face_index)
      return f.get();
  if (!library_) {
    error = "FreeType could not start";
    return nullptr;
  }
  // Ids start at 1 and stay unique because faces_ only grows while the library is in use; a failed
  // open uses none up.
  auto face = font_face::open(library_, where, static_cast<int>(faces_.size()) + 1, error);
  if (!face) return nullptr;
  faces_.push_back(std::move(face));
  return faces_.back().get();
}

font_face* font_library::family(std::string_view family, std::string& error) {
  auto known = families_.find(family);
  if (known == families_.end()) {
    family_answer answer;
    font_location where;
    if (find_font_family(family, where, answer.error)) answer.face = open(where, answer.error);
    known = families_.emplace(std::string(family), std::move(answer)).first;
  }
  if (!known->second.face) error = known->second.error;
  return known->second.face;
}

std::vector<font_face*> font_library::chain(font_face* primary) {
  std::vector<font_face*> fonts;
  if (primary) fonts.push_back(primary);
  for (auto& name : fallback_families_) {
    std::string ignored;  // a missing fallback only narrows what can be shown
    font_face* f = family(name, ignored);
    // A primary font that is also a fallback keeps its first place.
    if (f && std::find(fonts.begin(), fonts.end(), f) == fonts.end()) fonts.push_back(f);
  }
  return fonts;
}

}  // namespace bq

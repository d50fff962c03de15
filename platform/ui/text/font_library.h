// The fonts a process has loaded: one FreeType library, each face opened once
// however many family names resolve to it, and the fallback chain that labels
// use for characters their own font lacks.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/text/font_face.h"

namespace bq {

// The viewer's fonts, in fallback order: Latin, Devanagari, Chinese (simplified
// and traditional), and the icon font whose glyphs sit at private-use code points.
const std::vector<std::string>& viewer_font_families();

class font_library {
 public:
  explicit font_library(std::vector<std::string> fallback_families = viewer_font_families());
  ~font_library();
  font_library(const font_library&) = delete;
  font_library& operator=(const font_library&) = delete;

  // The installed face of the family, loaded on first use. Null, and why in
  // `error`, when it is not installed; the answer is remembered either way.
  font_face* family(std::string_view family, std::string& error);
  // The face at a location; opened once.
  font_face* open(const font_location& where, std::string& error);

  // The fonts to try, in order, for text set in `primary` (which may be null):
  // it first, then every installed fallback family, each face once.
  std::vector<font_face*> chain(font_face* primary);

 private:
  struct family_answer {
    font_face* face = nullptr;
    std::string error;
  };

  FT_LibraryRec_* library_ = nullptr;
  std::vector<std::unique_ptr<font_face>> faces_;  // destroyed before the library
  std::map<std::string, family_answer, std::less<>> families_;
  std::vector<std::string> fallback_families_;
};

}  // namespace bq

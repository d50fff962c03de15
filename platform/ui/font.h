// A font as content names it: a family and a style, looked up on the system
// when text is drawn. Labels share one font object per name.
#pragma once

#include <string>

namespace bq {

struct font {
  std::string name;  // the scene file's key
  std::string family;
  std::string style = "Regular";
};

}  // namespace bq

// An RGBA8 image in memory, rows from the top.
#pragma once

#include <string>
#include <vector>

#include "platform/core/color.h"

namespace bq {

struct texture {
  std::string name;
  int width = 0, height = 0;
  std::vector<color32> pixels;
};

}  // namespace bq

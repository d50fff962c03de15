// A sprite: a region of an image file that images draw, with borders that stay
// unstretched when an image is drawn sliced. Sprites cut from one file share
// its pixels.
#pragma once

#include <memory>
#include <string>

#include "platform/core/vec.h"
#include "platform/render/texture.h"
#include "platform/ui/rect.h"

namespace bq {

struct sprite {
  std::string name;  // the scene file's key
  std::string file;  // as the scene file names it
  std::shared_ptr<const bq::texture> texture;
  // In pixels from the image's top left corner, as image editors measure it.
  bq::rect region;
  // Unstretched margins in pixels: x left, y bottom, z right, w top.
  vec4 border;

  vec2 size() const { return region.size(); }
};

}  // namespace bq

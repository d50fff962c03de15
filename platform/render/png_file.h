// PNG encoding of images, for screenshots.
#pragma once

#include <filesystem>
#include <string>

#include "platform/render/texture.h"

namespace bq {

enum class png_channels {
  rgba,  // 8-bit RGBA, alpha kept
  rgb    // 8-bit RGB, alpha dropped: screenshots of an opaque screen
};

// Writes the image as a PNG; on failure returns false and says why in `error`.
bool write_png(const texture& image, const std::filesystem::path& file, std::string& error,
               png_channels channels = png_channels::rgba);

}  // namespace bq

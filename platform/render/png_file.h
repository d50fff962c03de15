// PNG encoding of images, for screenshots.
#pragma once

#include <filesystem>
#include <string>

#include "platform/render/texture.h"

namespace bq {

// Writes the image as an RGBA PNG; on failure returns false and says why in `error`.
bool write_png(const texture& image, const std::filesystem::path& file, std::string& error);

}  // namespace bq

#include "platform/render/png_file.h"

#include <stb/stb_image_write.h>

namespace bq {

bool write_png(const texture& image, const std::filesystem::path& file, std::string& error) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) {
    error = "the image is empty or its pixels do not match its size";
    return false;
  }
  if (!stbi_write_png(file.c_str(), image.width, image.height, 4, image.pixels.data(),
                      image.width * 4)) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace bq

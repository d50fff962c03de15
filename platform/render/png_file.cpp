/*
 * Checks that the pixel count matches the stated size, then hands stb either the RGBA pixels as
 * they lie in memory or a copy repacked to three bytes per pixel.
 */
#include "platform/render/png_file.h"

#include <stb/stb_image_write.h>

#include <cstdint>
#include <vector>

namespace bq {

bool write_png(const texture& image, const std::filesystem::path& file, std::string& error,
               png_channels channels) {
  // The product is taken in size_t so that large sizes do not overflow int; with too few pixels
  // stb would read past the buffer.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) {
    error = "the image is empty or its pixels do not match its size";
    return false;
  }
  int ok = 0;
  if (channels == png_channels::rgba) {
    ok = stbi_write_png(file.c_str(), image.width, image.height, 4, image.pixels.data(),
                        image.width * 4);
  } else {
    std::vector<uint8_t> rgb;
    rgb.reserve(image.pixels.size() * 3);
    for (auto p : image.pixels) rgb.insert(rgb.end(), {p.r, p.g, p.b});
    ok = stbi_write_png(file.c_str(), image.width, image.height, 3, rgb.data(), image.width * 3);
  }
  if (!ok) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace bq

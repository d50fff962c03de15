/*
 * Checks an image's size against its pixel count, then uploads it to a new texture with a full
 * mipmap chain and fixed sampling settings; the texture is still bound to GL_TEXTURE_2D on return.
 */
#include "platform/backends/gl/gl_texture.h"

namespace bq {

std::unique_ptr<gl_texture> upload_texture(const texture& image, std::string& error) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) {
    error = "texture '" + image.name + "' is empty or its pixels do not match its size";
    return nullptr;
  }
  auto t = std::make_unique<gl_texture>();
  glGenTextures(1, &t->id);
  glBindTexture(GL_TEXTURE_2D, t->id);
  // Rows of four-byte pixels are a multiple of four bytes at any width, so they need no padding.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.pixels.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return t;
}

}  // namespace bq

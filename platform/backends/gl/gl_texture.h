// A texture as the GPU samples it: RGBA8 with mipmaps, repeating. Rows go up in
// the order the image stores them (top first), so a glTF uv of (0, 0) samples
// the image's top left corner.
#pragma once

#include <GLES3/gl3.h>

#include <memory>
#include <string>

#include "platform/render/texture.h"

namespace bq {

struct gl_texture {
  GLuint id = 0;
  gl_texture() = default;
  gl_texture(const gl_texture&) = delete;
  gl_texture& operator=(const gl_texture&) = delete;
  ~gl_texture() { glDeleteTextures(1, &id); }
};

// nullptr with the reason in `error` when the image is empty or its pixels do not match its size.
std::unique_ptr<gl_texture> upload_texture(const texture& image, std::string& error);

}  // namespace bq

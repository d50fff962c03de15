// Draws immediate triangle strips in screen pixels: unlit, opaque, double-sided,
// over whatever the bound framebuffer holds. One stream buffer, refilled per strip.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/backends/gl/gl_program.h"
#include "platform/render/immediate_draw.h"

namespace bq {

class immediate_pass {
 public:
  // nullptr with the compiler's log in `error` when its program does not build.
  static std::unique_ptr<immediate_pass> create(std::string& error);
  ~immediate_pass();
  immediate_pass(const immediate_pass&) = delete;
  immediate_pass& operator=(const immediate_pass&) = delete;

  // One draw call into the bound framebuffer, which is width x height pixels.
  void draw(std::span<const immediate_vertex> strip, int width, int height);

 private:
  immediate_pass() = default;
  std::unique_ptr<gl_program> program_;
  GLint screen_size_ = -1;
  GLuint vertex_array_ = 0, buffer_ = 0;
};

}  // namespace bq

// Where a frame is drawn: a multisampled colour and depth framebuffer where the
// driver offers multisampling, resolved into a single-sampled one that is read
// back and shown. Without multisampling the frame is drawn straight into the
// single-sampled one. Needs a current context.
#pragma once

#include <GLES3/gl3.h>

#include "platform/render/texture.h"

namespace bq {

class render_target {
 public:
  // Up to `wanted_samples` samples a pixel, as many as the driver offers.
  explicit render_target(int wanted_samples = 4);
  ~render_target();
  render_target(const render_target&) = delete;
  render_target& operator=(const render_target&) = delete;

  // Reallocates the buffers when the size changes; sizes below one pixel count as one.
  void resize(int width, int height);
  // Binds the framebuffer to draw into, with the viewport on all of it.
  void bind_for_drawing() const;
  // Copies the drawn pixels into the single-sampled framebuffer.
  void resolve() const;
  // The resolved pixels, rows from the top, alpha opaque: the screen shows no alpha.
  void read(texture& out) const;

  GLuint resolved_framebuffer() const { return resolved_fbo_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }

 private:
  void release();

  int samples_ = 1;
  int width_ = 0, height_ = 0;
  GLuint msaa_fbo_ = 0, msaa_color_ = 0;
  GLuint resolved_fbo_ = 0, resolved_color_ = 0;
  GLuint depth_ = 0;  // on the framebuffer drawn into
};

}  // namespace bq

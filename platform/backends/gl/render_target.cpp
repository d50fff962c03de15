/*
 * Owns the framebuffers of a frame and moves its pixels from drawing to memory. The sample count
 * is settled once in the constructor, and whether it exceeds 1 decides which framebuffer every
 * later step uses. A frame goes through resize(), bind_for_drawing(), the drawing itself,
 * resolve() and then read(), which sees only what was resolved.
 */
#include "platform/backends/gl/render_target.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace bq {

// The most samples the driver offers for both attachment formats.
static int offered_samples() {
  GLint max_samples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
  for (GLenum format : {GL_RGBA8, GL_DEPTH_COMPONENT24}) {
    GLint count = 0, most = 0;
    glGetInternalformativ(GL_RENDERBUFFER, format, GL_NUM_SAMPLE_COUNTS, 1, &count);
    // GL lists sample counts from the largest down, so asking for one value gives the most. A
    // format with no counts leaves 0, which the constructor raises to 1.
    if (count > 0) glGetInternalformativ(GL_RENDERBUFFER, format, GL_SAMPLES, 1, &most);
    max_samples = std::min(max_samples, most);
  }
  return max_samples;
}

render_target::render_target(int wanted_samples)
    : samples_(std::max(1, std::min(wanted_samples, offered_samples()))) {}

render_target::~render_target() { release(); }

// Deleting name 0 does nothing, so this also works before the first resize() and without
// multisampling.
void render_target::release() {
  glDeleteFramebuffers(1, &msaa_fbo_);
  glDeleteFramebuffers(1, &resolved_fbo_);
  glDeleteRenderbuffers(1, &msaa_color_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteTextures(1, &resolved_color_);
  msaa_fbo_ = msaa_color_ = resolved_fbo_ = resolved_color_ = depth_ = 0;
}

void render_target::resize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  // The stored size starts at 0 x 0 and the clamped one is at least 1 x 1, so the first call
  // always allocates.
  if (width == width_ && height == height_) return;
  release();
  width_ = width;
  height_ = height;

  // The resolved colour is a texture so a window context may also draw it as a quad.
  glGenTextures(1, &resolved_color_);
  glBindTexture(GL_TEXTURE_2D, resolved_color_);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenFramebuffers(1, &resolved_fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolved_fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolved_color_, 0);

  // Attachments must agree in sample count. 0 asks for plain single-sampled storage to match the
  // texture, while 1 would allow the driver to round up.
  GLsizei depth_samples = samples_ > 1 ? samples_ : 0;
  if (samples_ > 1) {
    glGenRenderbuffers(1, &msaa_color_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaa_color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
    glGenFramebuffers(1, &msaa_fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, msaa_fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaa_color_);
  }
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, depth_samples, GL_DEPTH_COMPONENT24, width,
                                   height);
  // Attaches to the framebuffer bound last above: the multisampled one if it was made, otherwise
  // the resolved one.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

void render_target::bind_for_drawing() const {
  glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 1 ? msaa_fbo_ : resolved_fbo_);
  glViewport(0, 0, width_, height_);
}

void render_target::resolve() const {
  // Drawing already went into the resolved framebuffer.
  if (samples_ <= 1) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaa_fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_fbo_);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  bind_for_drawing();
}

void render_target::read(texture& out) const {
  std::vector<color32> bottom_up(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_fbo_);
  // Rows of four-byte pixels are always a multiple of 4 long, so they arrive without padding.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
  bind_for_drawing();
  out.width = width_;
  out.height = height_;
  out.pixels.resize(bottom_up.size());
  const size_t row = static_cast<size_t>(width_);
  // GL returns the bottom row first. With a height of 3, output row 0 comes from row 2 and row 2
  // from row 0.
  for (size_t y = 0; y < static_cast<size_t>(height_); ++y)
    std::memcpy(&out.pixels[y * row], &bottom_up[(height_ - 1 - y) * row], row * sizeof(color32));
  for (auto& p : out.pixels) p.a = 255;
}

}  // namespace bq

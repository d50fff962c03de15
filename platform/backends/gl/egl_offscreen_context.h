// An OpenGL ES 3 context on plain EGL with no window and no X server: Mesa's
// surfaceless platform where there is one, else the default display with a
// one-pixel pbuffer. The renderer draws into its own framebuffer either way.
#pragma once

#include <EGL/egl.h>

#include <memory>
#include <string>

#include "platform/backends/gl/gl_context.h"

namespace bq {

// The display every offscreen context uses, opened once per process; EGL_NO_DISPLAY
// with the reason in `error` when none opens.
EGLDisplay offscreen_display(std::string& error);

class egl_offscreen_context : public gl_context {
 public:
  // nullptr with the reason in `error` when no display opens or it offers no ES 3 context.
  static std::unique_ptr<egl_offscreen_context> create(std::string& error);
  ~egl_offscreen_context() override;

  bool make_current(std::string& error) override;
  std::string name() const override;

 private:
  egl_offscreen_context(EGLDisplay d, EGLContext c, EGLSurface s, bool surfaceless)
      : display_(d), context_(c), surface_(s), surfaceless_(surfaceless) {}

  EGLDisplay display_;
  EGLContext context_;
  EGLSurface surface_;  // EGL_NO_SURFACE on the surfaceless platform
  bool surfaceless_;
};

}  // namespace bq

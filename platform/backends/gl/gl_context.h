// An OpenGL ES 3.0 context as the renderer sees it, apart from the renderer so
// that an offscreen context and a window context can serve the same renderer.
// The renderer draws every frame into its own framebuffer; a window context
// shows that framebuffer in present(), an offscreen one has nothing to show.
//
// A context (EGL offscreen here, the SDL window in platform/backends/sdl)
// supplies make_current(), present() where it has a window, and name().
#pragma once

#include <string>

namespace bq {

class gl_context {
 public:
  virtual ~gl_context() = default;
  // Makes the context current on the calling thread; false with the reason in `error`.
  virtual bool make_current(std::string& error) = 0;
  // Shows the finished frame, held in framebuffer `framebuffer` (single-sampled,
  // width x height), e.g. by blitting it to the window and swapping buffers.
  virtual void present(unsigned framebuffer, int width, int height) {}
  virtual std::string name() const = 0;
};

}  // namespace bq

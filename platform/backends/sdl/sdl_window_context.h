// A desktop window with an OpenGL ES 3.0 context, made through SDL: what the
// viewer draws into. The window is resizable and high-DPI aware, so its size in
// points (what mouse events use) and its drawable size in pixels (what the
// screen is) may differ. present() copies the renderer's finished frame onto the
// window and swaps, waiting for the display where vsync is available.
#pragma once

#include <memory>
#include <string>

#include "platform/backends/gl/gl_context.h"

struct SDL_Window;

namespace bq {

struct window_size {
  int width = 0, height = 0;                    // points
  int drawable_width = 0, drawable_height = 0;  // pixels
};

class sdl_window_context : public gl_context {
 public:
  // Opens a window of width x height points (shrunk, keeping its shape, to fit
  // the display's usable area). nullptr with the reason in `error` when SDL's
  // video does not start, the window does not open or no ES 3 context is made.
  static std::unique_ptr<sdl_window_context> create(const std::string& title, int width, int height,
                                                    std::string& error);
  ~sdl_window_context() override;
  sdl_window_context(const sdl_window_context&) = delete;
  sdl_window_context& operator=(const sdl_window_context&) = delete;

  bool make_current(std::string& error) override;
  void present(unsigned framebuffer, int width, int height) override;
  std::string name() const override;

  window_size size() const;
  // Pixels per inch of the display the window is on; 0 when SDL cannot tell.
  float dpi() const;
  // Refresh rate of that display in Hz; 0 when unknown.
  int refresh_rate() const;
  // True when present() waits for the display's vertical blank.
  bool vsync() const { return vsync_; }
  unsigned window_id() const;
  bool minimized() const;

 private:
  sdl_window_context(SDL_Window* w, void* c, bool vsync) : window_(w), context_(c), vsync_(vsync) {}

  SDL_Window* window_;
  void* context_;  // SDL_GLContext
  bool vsync_;
};

}  // namespace bq

#include "platform/backends/sdl/sdl_window_context.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>

namespace bq {

static std::string sdl_error(const std::string& what) { return what + ": " + SDL_GetError(); }

// Room left around a window shrunk to fit, for the desktop's title bar and borders.
static constexpr float fit_margin = 0.92f;

// SDL's video and its GL library start once and stay for the life of the
// process, as the offscreen EGL display does: unloading the library terminates
// EGL and unloads the driver, which never frees what it set up once, and SDL's
// video keeps a D-Bus connection it cannot close for good.
static bool start_video(std::string& error) {
  static bool started = false;
  if (started) return true;
  // The renderer calls the GLES library directly, which reaches contexts made
  // through EGL; on X11 SDL would otherwise make a GLX one.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = sdl_error("SDL video does not start");
    return false;
  }
  // SDL chooses between EGL and GLX when it loads the library, by the profile asked for.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // The renderer draws with its own depth buffer and multisampling; the window
  // only receives the finished colour.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  if (SDL_GL_LoadLibrary(nullptr) != 0) {
    error = sdl_error("SDL finds no OpenGL ES library");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  started = true;
  return true;
}

std::unique_ptr<sdl_window_context> sdl_window_context::create(const std::string& title, int width,
                                                               int height, std::string& error) {
  if (!start_video(error)) return nullptr;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    float scale =
        std::min({1.0f, fit_margin * static_cast<float>(usable.w) / static_cast<float>(width),
                  fit_margin * static_cast<float>(usable.h) / static_cast<float>(height)});
    width = std::max(1, static_cast<int>(static_cast<float>(width) * scale));
    height = std::max(1, static_cast<int>(static_cast<float>(height) * scale));
  }
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    error = sdl_error("the window does not open");
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    error = sdl_error("no OpenGL ES 3.0 context for the window");
    SDL_DestroyWindow(window);
    return nullptr;
  }
  bool vsync = SDL_GL_SetSwapInterval(1) == 0;
  return std::unique_ptr<sdl_window_context>(new sdl_window_context(window, context, vsync));
}

sdl_window_context::~sdl_window_context() {
  SDL_GL_MakeCurrent(window_, nullptr);
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
}

bool sdl_window_context::make_current(std::string& error) {
  if (SDL_GL_GetCurrentContext() == context_) return true;
  if (SDL_GL_MakeCurrent(window_, context_) == 0) return true;
  error = sdl_error("SDL_GL_MakeCurrent");
  return false;
}

void sdl_window_context::present(unsigned framebuffer, int width, int height) {
  window_size s = size();
  // The scissor test clips blits too; whatever pass left it on, the whole frame is shown.
  GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  if (scissor) glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // The frame matches the drawable except in the frame a resize arrives in; then it is stretched.
  bool same = s.drawable_width == width && s.drawable_height == height;
  glBlitFramebuffer(0, 0, width, height, 0, 0, s.drawable_width, s.drawable_height,
                    GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
  if (scissor) glEnable(GL_SCISSOR_TEST);
  SDL_GL_SwapWindow(window_);
}

std::string sdl_window_context::name() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  return std::string("SDL ") + (driver ? driver : "unknown") + " window";
}

window_size sdl_window_context::size() const {
  window_size s;
  SDL_GetWindowSize(window_, &s.width, &s.height);
  SDL_GL_GetDrawableSize(window_, &s.drawable_width, &s.drawable_height);
  return s;
}

float sdl_window_context::dpi() const {
  float diagonal = 0;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &diagonal, nullptr, nullptr) != 0)
    return 0;
  return diagonal;
}

int sdl_window_context::refresh_rate() const {
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) != 0) return 0;
  return mode.refresh_rate;
}

unsigned sdl_window_context::window_id() const { return SDL_GetWindowID(window_); }

bool sdl_window_context::minimized() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
}

}  // namespace bq

/*
 * Opens one EGL display for the process and builds OpenGL ES 3 contexts on it that need no window.
 * The outcome of opening is kept, failure included, so each later call sees the same display or
 * the same error. create() picks a configuration, makes a context and, where surfaceless drawing
 * is not available, adds a pbuffer to make it current on. The object it returns owns the context
 * and the surface but not the display, and its destructor frees just those two.
 */
#include "platform/backends/gl/egl_offscreen_context.h"

#include <EGL/eglext.h>

#include <cstdio>
#include <string_view>

namespace bq {

// Compares whole space-separated words, since a plain substring search would also accept a name
// that is only the start of a longer one. In "A BC" the first word ends at 1, two characters are
// dropped and "BC" is compared as the last word. A null list, which EGL returns when the query
// fails, counts as having no extensions.
static bool has_extension(const char* list, std::string_view name) {
  if (!list) return false;
  for (std::string_view rest = list; !rest.empty();) {
    auto end = rest.find(' ');
    if (rest.substr(0, end) == name) return true;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return false;
}

// eglGetError reports on the thread's latest EGL call and resets the code, so this must run before
// any other EGL call.
static std::string egl_error(std::string_view what) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
  return std::string(what) + " failed (EGL error " + code + ")";
}

namespace {

struct opened_display {
  EGLDisplay display = EGL_NO_DISPLAY;
  bool surfaceless = false;
  std::string error;
};

opened_display open_display() {
  opened_display out;
  const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (has_extension(client, "EGL_MESA_platform_surfaceless") &&
      has_extension(client, "EGL_EXT_platform_base")) {
    auto get_platform_display = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (get_platform_display) {
      EGLDisplay d =
          get_platform_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
      if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) {
        out.display = d;
        out.surfaceless = true;
        return out;
      }
    }
  }
  EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) {
    out.display = d;
    return out;
  }
  out.error = egl_error("opening an EGL display");
  return out;
}

// Opened once: contexts share the display, and terminating it would end every
// context on it, so it stays open for the life of the process.
const opened_display& shared_display() {
  static const opened_display d = open_display();
  return d;
}

}  // namespace

EGLDisplay offscreen_display(std::string& error) {
  auto& d = shared_display();
  if (d.display == EGL_NO_DISPLAY) error = d.error;
  return d.display;
}

std::unique_ptr<egl_offscreen_context> egl_offscreen_context::create(std::string& error) {
  auto& shared = shared_display();
  if (shared.display == EGL_NO_DISPLAY) {
    error = shared.error;
    return nullptr;
  }
  EGLDisplay d = shared.display;
  // Surfaceless contexts draw only into framebuffer objects; the fallback needs a
  // surface to be made current on.
  bool surfaceless = shared.surfaceless && has_extension(eglQueryString(d, EGL_EXTENSIONS),
                                                         "EGL_KHR_surfaceless_context");
  // The API binding belongs to the calling thread and decides which kind of context
  // eglCreateContext makes.
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    error = egl_error("eglBindAPI(OpenGL ES)");
    return nullptr;
  }
  // A surface type of 0 demands nothing. Leaving the attribute out would not do the same, as EGL
  // then asks for window support by default.
  const EGLint config_attributes[] = {EGL_RENDERABLE_TYPE,
                                      EGL_OPENGL_ES3_BIT,
                                      EGL_SURFACE_TYPE,
                                      surfaceless ? 0 : EGL_PBUFFER_BIT,
                                      EGL_RED_SIZE,
                                      8,
                                      EGL_GREEN_SIZE,
                                      8,
                                      EGL_BLUE_SIZE,
                                      8,
                                      EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // The call can succeed without a match, so the count is checked too.
  if (!eglChooseConfig(d, config_attributes, &config, 1, &count) || count < 1) {
    error = "the EGL display offers no OpenGL ES 3 configuration";
    return nullptr;
  }
  // The major version alone, as EGL 1.4 takes it too (there it is EGL_CONTEXT_CLIENT_VERSION).
  const EGLint context_attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
  EGLContext c = eglCreateContext(d, config, EGL_NO_CONTEXT, context_attributes);
  if (c == EGL_NO_CONTEXT) {
    error = egl_error("creating an OpenGL ES 3 context");
    return nullptr;
  }
  EGLSurface s = EGL_NO_SURFACE;
  if (!surfaceless) {
    const EGLint pbuffer_attributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    s = eglCreatePbufferSurface(d, config, pbuffer_attributes);
    if (s == EGL_NO_SURFACE) {
      // The message is built before the context is destroyed, as that call would replace the error
      // code.
      error = egl_error("creating a pbuffer surface");
      eglDestroyContext(d, c);
      return nullptr;
    }
  }
  return std::unique_ptr<egl_offscreen_context>(new egl_offscreen_context(d, c, s, surfaceless));
}

// EGL only marks a context for deletion while it is current, so it is released from the thread
// first.
egl_offscreen_context::~egl_offscreen_context() {
  if (eglGetCurrentContext() == context_)
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
  eglDestroyContext(display_, context_);
}

bool egl_offscreen_context::make_current(std::string& error) {
  if (eglGetCurrentContext() == context_) return true;
  if (eglMakeCurrent(display_, surface_, surface_, context_)) return true;
  error = egl_error("eglMakeCurrent");
  return false;
}

std::string egl_offscreen_context::name() const {
  return surfaceless_ ? "EGL surfaceless" : "EGL pbuffer";
}

}  // namespace bq

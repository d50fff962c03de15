/*
 * Makes an offscreen EGL context and moves it into a new renderer, stopping early when the context
 * fails.
 */
#include "platform/backends/gl/offscreen_renderer.h"

#include "platform/backends/gl/egl_offscreen_context.h"

namespace bq {

std::unique_ptr<gles_renderer> make_offscreen_renderer(std::string& error) {
  auto context = egl_offscreen_context::create(error);
  if (!context) return nullptr;
  return gles_renderer::create(std::move(context), error);
}

}  // namespace bq

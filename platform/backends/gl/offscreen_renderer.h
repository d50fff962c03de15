// The renderer on an offscreen EGL context: what tests, benchmarks and the
// headless runner draw with.
#pragma once

#include <memory>
#include <string>

#include "platform/backends/gl/gles_renderer.h"

namespace bq {

// nullptr with the reason in `error` when no context can be made; never crashes.
std::unique_ptr<gles_renderer> make_offscreen_renderer(std::string& error);

}  // namespace bq

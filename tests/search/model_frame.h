// The shipped model scene (with the small stand-in body) drawn by the real
// renderer on an offscreen context at the phone's full size, so one canvas unit
// is one pixel, with helpers to read the pixels inside a UI element. Only the
// frames a test looks at are drawn.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/render_gl/gl_scene.h"
#include "tests/support/model_scene.h"

namespace bq::test {

// The pixels of a frame inside a rectangle, row by row from the bottom.
struct crop {
  int width = 0, height = 0;
  std::vector<color32> pixels;
  color32 at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

inline crop crop_of(const texture& t, const rect& r) {
  crop c;
  int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
  c.width = static_cast<int>(r.width);
  c.height = static_cast<int>(r.height);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) c.pixels.push_back(pixel(t, x0 + x, y0 + y));
  return c;
}

// Light text on a darker ground: a pixel is ink when it is clearly brighter
// than the ground, which also keeps darker rounded corners out.
inline bool is_ink(color32 p, color32 ground) {
  return (p.r + p.g + p.b) - (ground.r + ground.g + ground.b) > 40;
}
inline int ink(const crop& c, color32 ground) {
  int n = 0;
  for (auto p : c.pixels) n += is_ink(p, ground);
  return n;
}

class ModelFrame : public GlScene {
 protected:
  void SetUp() override {
    GlScene::SetUp();
    if (!renderer) return;  // skipped or failed
    m = std::make_unique<model_scene>();
    m->e.screen = {1080, 2340};
    m->settle();
  }

  texture frame() { return step_and_capture(m->e, *renderer, frame_time); }
  rect on_screen(const std::string& path) { return m->get<rect_transform>(path).world_rect(); }

  std::unique_ptr<model_scene> m;
};

}  // namespace bq::test

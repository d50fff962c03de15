// The UI drawn by the real renderer through the engine on a small phone screen
// (270 x 585, a quarter of the 1080 x 2340 canvas reference, so one canvas unit
// is a quarter pixel), over a camera's plain background, with helpers to build
// elements in canvas units and to look at the pixels of the frame.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "tests/render_gl/gl_scene.h"
#include "tests/support/fixture.h"
#include "tests/ui/ui_scene.h"

namespace bq::test {

inline const color32 background = rgb(20, 30, 60);

// What a frame shows in and around a rectangle, against the background.
struct ink_count {
  int inside = 0;     // pixels inside that differ from the background
  int outside = 0;    // pixels outside that do
  int full = 0;       // pixels inside in the ink's own colour
  int off_color = 0;  // pixels anywhere that are no mix of background and ink
};

// Each channel of `c` lies between the background's and the ink's (a blend of the two).
inline bool blend_of(color32 c, color32 ink, int tolerance = 3) {
  auto between = [tolerance](int v, int a, int b) {
    return v >= std::min(a, b) - tolerance && v <= std::max(a, b) + tolerance;
  };
  return between(c.r, background.r, ink.r) && between(c.g, background.g, ink.g) &&
         between(c.b, background.b, ink.b);
}

inline ink_count count_ink(const texture& t, const rect& area, color32 ink) {
  ink_count n;
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      color32 c = pixel(t, x, y);
      if (channel_distance(c, background) <= 6) continue;
      bool in = area.contains({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
      ++(in ? n.inside : n.outside);
      if (in && channel_distance(c, ink) <= 12) ++n.full;
      if (!blend_of(c, ink)) ++n.off_color;
    }
  return n;
}

// The colour `alpha` of the way from the background to `c`.
inline color32 mix_over_background(color32 c, float alpha) {
  auto channel = [alpha](int bg, int fg) {
    return static_cast<uint8_t>(std::lround(static_cast<float>(bg) + (fg - bg) * alpha));
  };
  return {channel(background.r, c.r), channel(background.g, c.g), channel(background.b, c.b), 255};
}

class UiFrame : public GlScene {
 protected:
  void SetUp() override {
    GlScene::SetUp();
    if (!renderer) return;
    e.screen = {270, 585};
    e.set_renderer(renderer.get());
    auto& cam = e.scene().create("Main Camera");
    cam.transform().set_position({0, 0, -10});
    auto* c = cam.add_component<camera>();
    c->orthographic = true;
    c->background_color = to_color(background);
    root = &e.scene().create("Canvas");
    root->add_component<canvas>();
    root->add_component<rect_transform>();
  }

  // Laid out from the parent's lower left corner: position and size in canvas units.
  scene_object& element(const std::string& name, scene_object* parent, vec2 position, vec2 size) {
    auto& o = e.scene().create(name, parent ? parent : root);
    lay_out(o, {{0, 0}, {0, 0}, {0, 0}, position, size});
    return o;
  }
  image& panel(const std::string& name, scene_object* parent, vec2 position, vec2 size, color32 c) {
    auto* img = element(name, parent, position, size).add_component<image>();
    img->color = to_color(c);
    return *img;
  }
  text_label& label(const std::string& name, scene_object* parent, vec2 position, vec2 size,
                    const std::string& family, const std::string& text, color32 c,
                    int32_t font_size = 128) {
    auto* l = element(name, parent, position, size).add_component<text_label>();
    l->font = std::make_shared<font>(font{family, family});
    l->text = text;
    l->color = to_color(c);
    l->font_size = font_size;
    l->alignment = text_alignment::middle_center;
    return *l;
  }
  static rect on_screen(const component& c) {
    return c.object().get_component<rect_transform>()->world_rect();
  }

  // Steps the engine one frame and reads it back.
  texture frame() { return step_and_capture(e, *renderer, frame_time); }

  engine e;
  scene_object* root = nullptr;
};

}  // namespace bq::test

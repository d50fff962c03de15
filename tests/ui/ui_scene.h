// What the UI tests share: an engine driven by scripted input on a screen half
// the reference resolution (so every canvas scales by 0.5), a canvas on it, and
// helpers that build elements the way a scene file describes them.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "tests/support/fixture.h"

namespace bq::test {

struct layout {
  vec2 anchor_min{0.5f, 0.5f};
  vec2 anchor_max{0.5f, 0.5f};
  vec2 pivot{0.5f, 0.5f};
  vec2 anchored{};
  vec2 size_delta{100, 100};
};

inline rect_transform& lay_out(scene_object& o, const layout& l) {
  auto* r = o.get_component<rect_transform>();
  if (!r) r = o.add_component<rect_transform>();
  r->set_anchor_min(l.anchor_min);
  r->set_anchor_max(l.anchor_max);
  r->set_pivot(l.pivot);
  r->set_size_delta(l.size_delta);
  r->set_anchored_position(l.anchored);
  return *r;
}

// Counts clicks of a button.
struct click_count {
  int clicks = 0;
  explicit click_count(button& b) {
    b.on_click.add_listener([this] { ++clicks; });
  }
  click_count(const click_count&) = delete;
};

// Plain, so that a test can build one per case; fixtures derive from it too.
class ui_scene {
 public:
  ui_scene() {
    e.screen = {540, 1170};
    e.set_input_source(&in);
    root = &e.scene().create("Canvas");
    main_canvas = root->add_component<canvas>();
    root->add_component<rect_transform>();
  }

  scene_object& element(const std::string& name, scene_object* parent, const layout& l) {
    auto& o = e.scene().create(name, parent ? parent : root);
    lay_out(o, l);
    return o;
  }
  image& image_element(const std::string& name, scene_object* parent, const layout& l) {
    return *element(name, parent, l).add_component<image>();
  }
  button& button_element(const std::string& name, scene_object* parent, const layout& l) {
    auto& o = element(name, parent, l);
    o.add_component<image>();
    return *o.add_component<button>();
  }
  // The middle of an element on screen, in pixels.
  static vec2 middle(const component& c) {
    return c.object().get_component<rect_transform>()->world_rect().center();
  }

  // Steps frames until the script is played out.
  void play() {
    while (!in.idle()) e.step(frame_time);
  }
  ui_system& ui() { return e.ui(); }

  engine e;
  scripted_input in;
  scene_object* root = nullptr;
  canvas* main_canvas = nullptr;
};

}  // namespace bq::test

// The UI event system's per-frame work in a scene the size of the viewer's: a
// list of 200 rows of buttons with labels in a scroll view, beside 2000 objects
// of the body model. Times one UI ray cast (the over-UI query components make
// every frame), a frame that drags the list, and a resize of the list that
// lays out every row again.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_system.h"

namespace {

using namespace bq;

constexpr int rows = 200;
constexpr int body_parts = 2000;

rect_transform& place(scene_object& o, vec2 lo, vec2 hi, vec2 pivot, vec2 at, vec2 size) {
  auto* r = o.add_component<rect_transform>();
  r->set_anchor_min(lo);
  r->set_anchor_max(hi);
  r->set_pivot(pivot);
  r->set_size_delta(size);
  r->set_anchored_position(at);
  return *r;
}

struct viewer_ui {
  engine e;
  scripted_input in;
  scroll_view* list = nullptr;

  viewer_ui() {
    e.screen = {1080, 2340};
    e.set_input_source(&in);
    auto& s = e.scene();
    auto& body = s.create("Body");
    for (int i = 0; i < body_parts; ++i) s.create("Part " + std::to_string(i), &body);
    auto& root = s.create("Canvas");
    root.add_component<canvas>();
    auto& panel = s.create("List", &root);
    place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {900, 1600});
    panel.add_component<image>();
    panel.add_component<rect_mask>();
    list = panel.add_component<scroll_view>();
    auto& column = s.create("Column", &panel);
    list->content = &place(column, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, rows * 120.0f});
    list->horizontal = false;
    for (int i = 0; i < rows; ++i) {
      auto& row = s.create("Row " + std::to_string(i), &column);
      place(row, {0, 1}, {1, 1}, {0.5f, 1}, {0, -120.0f * i}, {0, 110});
      row.add_component<image>();
      row.add_component<button>();
      auto& label = s.create("Label", &row);
      place(label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-40, 0});
      label.add_component<text_label>()->text = "Part " + std::to_string(i);
    }
    e.step(1.0 / 60);
  }
};

void BM_ui_raycast(benchmark::State& state) {
  viewer_ui ui;
  float y = 500;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ui.e.ui().raycast({540, y}));
    y = y > 1800 ? 500 : y + 7;
  }
}
BENCHMARK(BM_ui_raycast);

void BM_ui_frame_dragging_the_list(benchmark::State& state) {
  viewer_ui ui;
  ui.in.finger_down(0, {540, 800});
  ui.e.step(1.0 / 60);
  float y = 800;
  for (auto _ : state) {
    y = y > 1700 ? 800 : y + 5;
    ui.in.finger_move(0, {540, y});
    ui.e.step(1.0 / 60);
  }
}
BENCHMARK(BM_ui_frame_dragging_the_list);

void BM_ui_resize_relayout(benchmark::State& state) {
  viewer_ui ui;
  auto* r = ui.list->object().get_component<rect_transform>();
  float w = 900;
  for (auto _ : state) {
    w = w > 1000 ? 900 : w + 1;
    r->set_size_delta({w, 1600});
  }
}
BENCHMARK(BM_ui_resize_relayout);

}  // namespace

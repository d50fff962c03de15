// What the engine costs per frame: engine::step over 1,000 objects with three
// components each, next to the same objects with hookless components only and
// to an empty scene. Each iteration steps all three engines, so drift affects
// them alike. A component without a per-frame hook should cost nothing per
// frame: hookless_minus_empty_ns stays at zero, give or take noise.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/mesh_renderer.h"

namespace {

using namespace bq;

constexpr int object_count = 1000;

class spinner : public component {
  BQ_COMPONENT(spinner)
 public:
  void update() { ++ticks; }
  int ticks = 0;
};

class follower : public component {
  BQ_COMPONENT(follower)
 public:
  void late_update() { ++ticks; }
  int ticks = 0;
};

class label : public component {
  BQ_COMPONENT(label)
 public:
  std::string text;
};

// Ten groups of a hundred parts, each part with a renderer, a collider and a
// third component: an updating or late-updating one where `hooked`, else a label.
std::unique_ptr<engine> body_engine(bool hooked) {
  auto e = std::make_unique<engine>();
  auto& s = e->scene();
  scene_object* group = nullptr;
  for (int i = 0; i < object_count; ++i) {
    if (i % 100 == 0) group = &s.create("Group " + std::to_string(i / 100));
    auto& o = s.create("Part " + std::to_string(i), group);
    o.add_component<mesh_renderer>();
    o.add_component<mesh_collider>();
    if (!hooked)
      o.add_component<label>();
    else if (i % 2)
      o.add_component<follower>();
    else
      o.add_component<spinner>();
  }
  e->step(1.0 / 60);  // runs the start pass once, outside the timing
  return e;
}

void engine_frame(benchmark::State& st) {
  auto empty = std::make_unique<engine>();
  auto hookless = body_engine(false);
  auto mixed = body_engine(true);
  const int frames = 64;
  double t_empty = 0, t_hookless = 0, t_mixed = 0;
  auto run = [&](engine& e) {
    auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) e.step(1.0 / 60);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  };
  for (auto _ : st) {
    t_empty += run(*empty);
    t_hookless += run(*hookless);
    t_mixed += run(*mixed);
  }
  double n = static_cast<double>(st.iterations() * frames) * 1e-6;  // per frame, in microseconds
  st.counters["empty_us"] = t_empty / n;
  st.counters["hookless_us"] = t_hookless / n;
  st.counters["mixed_us"] = t_mixed / n;
  st.counters["hookless_minus_empty_ns"] = (t_hookless - t_empty) / n * 1e3;
}

BENCHMARK(engine_frame)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

#include "tools/body/body_model.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "tools/body/part_mesh.h"

namespace bq::body {
namespace {

bool in_view(body::sex part, body::sex view) { return part == sex::both || part == view; }

box3 bounds_of(const tri_mesh& m) {
  box3 b;
  for (size_t i = 0; i < m.positions.size(); ++i) {
    b.lo = i ? min(b.lo, m.positions[i]) : m.positions[i];
    b.hi = i ? max(b.hi, m.positions[i]) : m.positions[i];
  }
  return b;
}

}  // namespace

size_t body_model::view_triangles(body::sex s) const {
  size_t n = 0;
  for (auto& p : parts)
    if (in_view(p.plan->sex, s)) n += p.mesh.triangle_count();
  return n;
}

size_t body_model::view_parts(body::sex s) const {
  return size_t(std::count_if(parts.begin(), parts.end(),
                              [&](const built_part& p) { return in_view(p.plan->sex, s); }));
}

body_model build_body_model(const body_plan& plan, unsigned threads) {
  body_model model;
  model.plan = &plan;
  model.parts.resize(plan.parts.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < plan.parts.size(); i = next++) {
      built_part& b = model.parts[i];
      b.plan = &plan.parts[i];
      b.mesh = build_part_mesh(plan.parts[i], plan.detail);
      b.bounds = bounds_of(b.mesh);
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < std::max(1u, threads); ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();

  for (size_t i = 0; i < plan.parts.size(); ++i) {
    const part_plan& p = plan.parts[i];
    auto g = std::find_if(model.groups.begin(), model.groups.end(),
                          [&](const group_entry& e) { return e.name == p.group; });
    if (g == model.groups.end())
      g = model.groups.insert(model.groups.end(), {p.group, p.system, p.sex, {}});
    g->parts.push_back(i);
  }
  return model;
}

}  // namespace bq::body

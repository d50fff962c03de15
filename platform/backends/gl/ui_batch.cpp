#include "platform/backends/gl/ui_batch.h"

#include <algorithm>
#include <cmath>

namespace bq {

ui_clip ui_clip::intersect(const ui_clip& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

ui_clip ui_clip::covering(const rect& r) {
  // Pixel i's centre is at i + 0.5: it is inside when min <= i + 0.5 < max.
  auto first = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); };
  return {first(r.x), first(r.y), first(r.x + r.width), first(r.y + r.height)};
}

void ui_batch::clear() {
  vertices_.clear();
  indices_.clear();
  runs_.clear();
}

void ui_batch::join_run(const std::shared_ptr<const texture>& t) {
  if (!runs_.empty()) {
    ui_run& last = runs_.back();
    if (!t || !last.image || last.image == t) {
      if (t) last.image = t;
      return;
    }
  }
  runs_.push_back({t, static_cast<uint32_t>(indices_.size()), 0});
}

void ui_batch::quad(const rect& screen, const rect& uv, const bq::color& c, ui_fill fill,
                    float radius, const std::shared_ptr<const texture>& t, const ui_clip& clip) {
  if (!(screen.width > 0 && screen.height > 0)) return;
  // The part inside the clip box, as fractions of the quad across and up.
  float x0 = std::max(screen.x, static_cast<float>(clip.x0));
  float y0 = std::max(screen.y, static_cast<float>(clip.y0));
  float x1 = std::min(screen.x + screen.width, static_cast<float>(clip.x1));
  float y1 = std::min(screen.y + screen.height, static_cast<float>(clip.y1));
  if (x1 <= x0 || y1 <= y0) return;
  const float px[] = {x0, x1}, py[] = {y0, y1};
  const float fx[] = {(x0 - screen.x) / screen.width, (x1 - screen.x) / screen.width};
  const float fy[] = {(y0 - screen.y) / screen.height, (y1 - screen.y) / screen.height};

  join_run(t);
  auto base = static_cast<uint32_t>(vertices_.size());
  vec2 half = screen.size() * 0.5f;
  // Bottom left, bottom right, top right, top left. Every attribute runs
  // linearly across the quad, so the cut corners take the values in between;
  // the bottom edge takes the uv rectangle's lower (larger v) side.
  const int corner[][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (auto [i, j] : corner) {
    float kx = fx[i], ky = fy[j];
    ui_vertex v;
    v.position = {px[i], py[j]};
    v.uv = {uv.x + kx * uv.width, uv.y + (1 - ky) * uv.height};
    v.color = c;
    v.local = {(kx * 2 - 1) * half.x, (ky * 2 - 1) * half.y};
    v.half_size = half;
    v.radius = radius;
    v.fill = static_cast<float>(fill);
    vertices_.push_back(v);
  }
  for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + k);
  runs_.back().index_count += 6;
}

void ui_batch::panel(const rect& screen, const bq::color& c, float radius, const ui_clip& clip) {
  quad(screen, {}, c, ui_fill::panel, radius, nullptr, clip);
}

void ui_batch::image(const rect& screen, const rect& uv, const bq::color& c,
                     std::shared_ptr<const texture> t, const ui_clip& clip) {
  quad(screen, uv, c, ui_fill::image, 0, t, clip);
}

void ui_batch::glyphs(const rect& screen, const rect& uv, const bq::color& c, const ui_clip& clip) {
  quad(screen, uv, c, ui_fill::glyphs, 0, nullptr, clip);
}

}  // namespace bq

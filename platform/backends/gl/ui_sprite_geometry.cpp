#include "platform/backends/gl/ui_sprite_geometry.h"

namespace bq {

rect fit_preserving_aspect(const rect& area, vec2 sprite_size, vec2 pivot) {
  if (sprite_size.x <= 0 || sprite_size.y <= 0 || area.width <= 0 || area.height <= 0) return area;
  float aspect = sprite_size.x / sprite_size.y;
  rect r = area;
  if (area.width / area.height > aspect) {
    r.width = area.height * aspect;
    r.x += (area.width - r.width) * pivot.x;
  } else {
    r.height = area.width / aspect;
    r.y += (area.height - r.height) * pivot.y;
  }
  return r;
}

rect sprite_uv(const sprite& s) {
  auto w = static_cast<float>(s.texture->width), h = static_cast<float>(s.texture->height);
  if (s.region.width <= 0 || s.region.height <= 0 || w <= 0 || h <= 0) return {0, 0, 1, 1};
  return {s.region.x / w, s.region.y / h, s.region.width / w, s.region.height / h};
}

namespace {

// Cuts [lo, lo + length] at `a` from the start and `b` from the end, both shrunk
// together when they overlap.
void cut(float lo, float length, float a, float b, float out[4]) {
  if (a + b > length && a + b > 0) {
    float k = length / (a + b);
    a *= k;
    b *= k;
  }
  out[0] = lo;
  out[1] = lo + a;
  out[2] = lo + length - b;
  out[3] = lo + length;
}

}  // namespace

std::vector<sprite_cell> sliced_cells(const sprite& s, const rect& area, float scale) {
  rect uv = sprite_uv(s);
  vec4 b = s.border;
  if (b.x <= 0 && b.y <= 0 && b.z <= 0 && b.w <= 0) return {{area, uv}};

  // Borders are in the texture's pixels.
  vec2 texel{1.0f / static_cast<float>(s.texture->width),
             1.0f / static_cast<float>(s.texture->height)};
  float xs[4], ys[4], us[4], vs[4];
  cut(area.x, area.width, b.x * scale, b.z * scale, xs);
  cut(area.y, area.height, b.y * scale, b.w * scale, ys);
  cut(uv.x, uv.width, b.x * texel.x, b.z * texel.x, us);
  // v grows downwards, so it is cut from the top border; vs then runs bottom up like ys.
  float v_down[4];
  cut(uv.y, uv.height, b.w * texel.y, b.y * texel.y, v_down);
  for (int i = 0; i < 4; ++i) vs[i] = v_down[3 - i];

  std::vector<sprite_cell> cells;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      rect screen = rect::from_min_max({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]});
      if (screen.width <= 0 || screen.height <= 0) continue;
      // vs[row] is the v of the cell's bottom edge, vs[row + 1] of its top.
      rect cell_uv{us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
      cells.push_back({screen, cell_uv});
    }
  return cells;
}

}  // namespace bq

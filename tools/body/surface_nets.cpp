#include "tools/body/surface_nets.h"

#include <array>
#include <cmath>

namespace bq::body {
namespace {

struct grid {
  int n[3];
  vec3 origin;
  float cell;
  std::vector<float> value;  // per node

  size_t node(int i, int j, int k) const { return (size_t(k) * n[1] + j) * n[0] + i; }
  vec3 node_position(int i, int j, int k) const {
    return origin + vec3{float(i), float(j), float(k)} * cell;
  }
};

grid sample(const sdf_shape& shape, vec3 lo, vec3 hi, float cell) {
  grid g;
  g.cell = cell;
  // Two spare cells each side keep every crossed edge away from the border.
  vec3 span = hi - lo;
  for (int a = 0; a < 3; ++a) g.n[a] = int(std::ceil(span[a] / cell)) + 5;
  vec3 centre = (lo + hi) * 0.5f;
  g.origin = centre - vec3{float(g.n[0] - 1), float(g.n[1] - 1), float(g.n[2] - 1)} * (cell * 0.5f);
  g.value.resize(size_t(g.n[0]) * g.n[1] * g.n[2]);
  for (int k = 0; k < g.n[2]; ++k)
    for (int j = 0; j < g.n[1]; ++j)
      for (int i = 0; i < g.n[0]; ++i)
        g.value[g.node(i, j, k)] = shape.distance(g.node_position(i, j, k));
  return g;
}

constexpr std::array<std::array<int, 3>, 8> corner_offsets{
    {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}}};
// The twelve cell edges as pairs of corner numbers.
constexpr std::array<std::array<int, 2>, 12> cell_edges{{{0, 1},
                                                         {2, 3},
                                                         {4, 5},
                                                         {6, 7},
                                                         {0, 2},
                                                         {1, 3},
                                                         {4, 6},
                                                         {5, 7},
                                                         {0, 4},
                                                         {1, 5},
                                                         {2, 6},
                                                         {3, 7}}};

}  // namespace

tri_mesh extract_surface(const sdf_shape& shape, float cell) {
  tri_mesh out;
  vec3 lo, hi;
  if (!shape.bounds(lo, hi)) return out;
  grid g = sample(shape, lo, hi, cell);
  const int cx = g.n[0] - 1, cy = g.n[1] - 1, cz = g.n[2] - 1;
  std::vector<int32_t> cell_vertex(size_t(cx) * cy * cz, -1);
  auto cell_index = [&](int i, int j, int k) { return (size_t(k) * cy + j) * cx + i; };

  for (int k = 0; k < cz; ++k)
    for (int j = 0; j < cy; ++j)
      for (int i = 0; i < cx; ++i) {
        float v[8];
        int inside = 0;
        for (int c = 0; c < 8; ++c) {
          auto& o = corner_offsets[c];
          v[c] = g.value[g.node(i + o[0], j + o[1], k + o[2])];
          inside += v[c] < 0;
        }
        if (inside == 0 || inside == 8) continue;
        vec3 sum;
        int crossings = 0;
        for (auto& e : cell_edges) {
          float a = v[e[0]], b = v[e[1]];
          if ((a < 0) == (b < 0)) continue;
          auto& oa = corner_offsets[e[0]];
          auto& ob = corner_offsets[e[1]];
          vec3 pa = g.node_position(i + oa[0], j + oa[1], k + oa[2]);
          vec3 pb = g.node_position(i + ob[0], j + ob[1], k + ob[2]);
          sum += pa + (pb - pa) * (a / (a - b));
          ++crossings;
        }
        vec3 p = sum / float(crossings);
        // One step along the gradient onto the surface, kept inside the cell's
        // neighbourhood so thin features cannot fling a vertex away.
        vec3 n = shape.normal(p, cell * 0.25f);
        float d = shape.distance(p);
        if (std::fabs(d) < cell) p -= n * d;
        cell_vertex[cell_index(i, j, k)] = int32_t(out.positions.size());
        out.positions.push_back(p);
        out.normals.push_back(shape.normal(p, cell * 0.25f));
      }

  // Each crossed grid edge joins the four cells around it. With the inside at
  // the edge's lower end the surface faces +axis, and the cells taken in the
  // order (u-, v-), (u+, v-), (u+, v+), (u-, v+) wind that way.
  for (int k = 1; k < cz; ++k)
    for (int j = 1; j < cy; ++j)
      for (int i = 1; i < cx; ++i) {
        float here = g.value[g.node(i, j, k)];
        for (int axis = 0; axis < 3; ++axis) {
          int step[3] = {0, 0, 0};
          step[axis] = 1;
          float there = g.value[g.node(i + step[0], j + step[1], k + step[2])];
          if ((here < 0) == (there < 0)) continue;
          int u = (axis + 1) % 3, w = (axis + 2) % 3;
          int base[3] = {i, j, k};
          auto around = [&](int du, int dw) {
            int c[3] = {base[0], base[1], base[2]};
            c[u] -= du;
            c[w] -= dw;
            return cell_vertex[cell_index(c[0], c[1], c[2])];
          };
          int32_t q[4] = {around(1, 1), around(0, 1), around(0, 0), around(1, 0)};
          if (q[0] < 0 || q[1] < 0 || q[2] < 0 || q[3] < 0) continue;
          if (here >= 0) std::swap(q[1], q[3]);
          // Split along the shorter diagonal for the better-shaped pair.
          auto& pos = out.positions;
          bool short02 =
              (pos[q[0]] - pos[q[2]]).sqr_length() <= (pos[q[1]] - pos[q[3]]).sqr_length();
          uint32_t t[6];
          if (short02) {
            uint32_t s[6] = {uint32_t(q[0]), uint32_t(q[1]), uint32_t(q[2]),
                             uint32_t(q[0]), uint32_t(q[2]), uint32_t(q[3])};
            std::copy(s, s + 6, t);
          } else {
            uint32_t s[6] = {uint32_t(q[0]), uint32_t(q[1]), uint32_t(q[3]),
                             uint32_t(q[1]), uint32_t(q[2]), uint32_t(q[3])};
            std::copy(s, s + 6, t);
          }
          out.indices.insert(out.indices.end(), t, t + 6);
        }
      }

  // Where the field is flat to either side of a vertex (midway between two
  // carved faces, say) its gradient vanishes; the faces around it decide there.
  std::vector<vec3> face_sum(out.positions.size());
  for (size_t t = 0; t + 2 < out.indices.size(); t += 3) {
    uint32_t a = out.indices[t], b = out.indices[t + 1], c = out.indices[t + 2];
    vec3 f = cross(out.positions[b] - out.positions[a], out.positions[c] - out.positions[a]);
    for (uint32_t v : {a, b, c}) face_sum[v] += f;
  }
  for (size_t v = 0; v < out.normals.size(); ++v) {
    if (std::fabs(out.normals[v].length() - 1) < 1e-3f) continue;
    // Faces a cell across are far below normalized()'s threshold; divide by hand.
    float l = face_sum[v].length();
    out.normals[v] = l > 0 ? face_sum[v] / l : vec3{0, 1, 0};
  }
  return out;
}

}  // namespace bq::body

// The triangle side of a mesh_bvh's walks, written once and compiled twice like
// bvh_walk.inl: mesh_bvh.cpp includes it plainly (four lanes, one packet at a
// time) and again under an AVX2 target with BQ_BVH_WALK_AVX2 defined (eight
// lanes, both packets of a run at once). Each lane does the same float
// operations in the same order at either width, so both find the same hits to
// the bit. The packet test is inlined into the walk, which matters more than
// anything else here for a ray that meets only a few leaves. A walk reads the
// corners as stored, or places a mesh's corners in the world as it reads them,
// to the same bits a tree built over the placed mesh holds.
// Deliberately without an include guard: each inclusion makes one path.

#ifdef BQ_BVH_WALK_AVX2
#define BQ_BVH_WALK_NS walk_avx2
#else
#define BQ_BVH_WALK_NS walk_sse
#endif

namespace bq::BQ_BVH_WALK_NS {

#define BQ_LANES [[gnu::always_inline]] inline
BQ_LANES __m128 lanes_min(__m128 a, __m128 b) { return _mm_min_ps(a, b); }
BQ_LANES __m128 lanes_max(__m128 a, __m128 b) { return _mm_max_ps(a, b); }
BQ_LANES __m128 lanes_ge(__m128 a, __m128 b) { return _mm_cmpge_ps(a, b); }
BQ_LANES __m128 lanes_le(__m128 a, __m128 b) { return _mm_cmple_ps(a, b); }
BQ_LANES __m128 lanes_ne(__m128 a, __m128 b) { return _mm_cmpneq_ps(a, b); }
BQ_LANES __m128 lanes_and(__m128 a, __m128 b) { return _mm_and_ps(a, b); }
BQ_LANES __m128 lanes_or(__m128 a, __m128 b) { return _mm_or_ps(a, b); }
BQ_LANES unsigned lanes_mask(__m128 a) { return static_cast<unsigned>(_mm_movemask_ps(a)); }
BQ_LANES void lanes_store(float* to, __m128 a) { _mm_store_ps(to, a); }
BQ_LANES __m128 lanes_fill(float x, __m128) { return _mm_set1_ps(x); }
#ifdef BQ_BVH_WALK_AVX2
BQ_LANES __m256 lanes_min(__m256 a, __m256 b) { return _mm256_min_ps(a, b); }
BQ_LANES __m256 lanes_max(__m256 a, __m256 b) { return _mm256_max_ps(a, b); }
BQ_LANES __m256 lanes_ge(__m256 a, __m256 b) { return _mm256_cmp_ps(a, b, _CMP_GE_OS); }
BQ_LANES __m256 lanes_le(__m256 a, __m256 b) { return _mm256_cmp_ps(a, b, _CMP_LE_OS); }
BQ_LANES __m256 lanes_ne(__m256 a, __m256 b) { return _mm256_cmp_ps(a, b, _CMP_NEQ_UQ); }
BQ_LANES __m256 lanes_and(__m256 a, __m256 b) { return _mm256_and_ps(a, b); }
BQ_LANES __m256 lanes_or(__m256 a, __m256 b) { return _mm256_or_ps(a, b); }
BQ_LANES unsigned lanes_mask(__m256 a) { return static_cast<unsigned>(_mm256_movemask_ps(a)); }
BQ_LANES void lanes_store(float* to, __m256 a) { _mm256_store_ps(to, a); }
BQ_LANES __m256 lanes_fill(float x, __m256) { return _mm256_set1_ps(x); }
#endif

// The lanes whose triangle the ray meets within [0, tmax], as a bit mask, and every lane's
// distance in ts. c[k][axis] holds corner k of each lane's triangle, relative to the ray
// origin; d the ray direction in every lane. The arithmetic is the vector operators' own, one
// rounding per operation and never fused into multiply-adds, so each lane's result does not
// depend on the width.
template <class V>
BQ_LANES unsigned crossings(const V (&c)[3][3], const V (&d)[3], float tmax, float* ts) {
  // Each edge's side is the triple product of the ray direction with its two ends. A shared
  // edge gives the same product with the ends swapped, which floats negate exactly, so the two
  // triangles beside it never both turn the ray away (as Moller-Trumbore's rounding can,
  // leaving a crack). Twice d . (P x Q) for corners P = k and Q = l is taken as
  // d . ((Q - P) x (P + Q)): the short edge keeps the rounding small beside a distant origin,
  // where P x Q cancels away.
  auto side = [&](int k, int l) {
    V ex = c[l][0] - c[k][0], ey = c[l][1] - c[k][1], ez = c[l][2] - c[k][2];
    V sx = c[k][0] + c[l][0], sy = c[k][1] + c[l][1], sz = c[k][2] + c[l][2];
    V cx = ey * sz - ez * sy, cy = ez * sx - ex * sz, cz = ex * sy - ey * sx;
    return d[0] * cx + d[1] * cy + d[2] * cz;
  };
  const V w0 = side(0, 1), w1 = side(1, 2), w2 = side(2, 0);
  const V zero{};
  V lo = lanes_min(lanes_min(w0, w1), w2), hi = lanes_max(lanes_max(w0, w1), w2);
  // The three on one side, zeros (the ray through an edge or corner) counting for either.
  V inside = lanes_or(lanes_ge(lo, zero), lanes_le(hi, zero));
  V e1x = c[1][0] - c[0][0], e1y = c[1][1] - c[0][1], e1z = c[1][2] - c[0][2];
  V e2x = c[2][0] - c[0][0], e2y = c[2][1] - c[0][1], e2z = c[2][2] - c[0][2];
  V nx = e1y * e2z - e1z * e2y, ny = e1z * e2x - e1x * e2z, nz = e1x * e2y - e1y * e2x;
  // The distance is ((a - o) . n) / (d . n) for the face normal n = (b - a) x (c - a). The
  // sides add up to d . n too, but cancel badly when the origin is far from a small triangle.
  V det = d[0] * nx + d[1] * ny + d[2] * nz;
  V along = c[0][0] * nx + c[0][1] * ny + c[0][2] * nz;
  V t = along / det;
  // A zero determinant (edge-on or padding) never hits; NaN distances fail the compares.
  V ok = lanes_and(inside, lanes_ne(det, zero));
  ok = lanes_and(ok, lanes_ge(t, zero));
  ok = lanes_and(ok, lanes_le(t, lanes_fill(tmax, zero)));
  lanes_store(ts, t);
  return lanes_mask(ok);
}

// How a walk reads the corners of a packet it loaded: as stored, for a tree built in the space
// the ray is in; every lane may hit.
struct as_stored {
  template <class V>
  BQ_LANES unsigned operator()(V (&)[3][3]) const {
    return ~0u;
  }
  vec3 corner(const triangle_packet& p, int k, int lane) const { return p.at(k, lane); }
};

// Corners stored in a mesh's own space, placed in the world by a matrix as they are read. Each
// coordinate is worked out as mat4::transform_point does it, the same operations in the same
// order, so these are to the bit the corners a tree built over the placed mesh holds. That
// tree leaves out triangles with a corner that does not stay finite; their lanes never hit.
struct placed {
  explicit placed(const mat4& m) : to_world(&m) {
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) {
        narrow[r][c] = _mm_set1_ps(m.at(r, c));
#ifdef BQ_BVH_WALK_AVX2
        wide[r][c] = _mm256_set1_ps(m.at(r, c));
#endif
      }
  }
  BQ_LANES unsigned operator()(__m128 (&c)[3][3]) const { return place(narrow, c); }
#ifdef BQ_BVH_WALK_AVX2
  BQ_LANES unsigned operator()(__m256 (&c)[3][3]) const { return place(wide, c); }
#endif
  vec3 corner(const triangle_packet& p, int k, int lane) const {
    return to_world->transform_point(p.at(k, lane));
  }

  template <class V>
  BQ_LANES static unsigned place(const V (&m)[3][4], V (&c)[3][3]) {
    const V zero{};
    V spoilt = zero;  // stays zero while every product is finite, and turns NaN for good then
    for (auto& k : c) {
      const V x = k[0], y = k[1], z = k[2];
      for (int r = 0; r < 3; ++r) {
        k[r] = m[r][0] * x + m[r][1] * y + m[r][2] * z + m[r][3];
        spoilt = spoilt + k[r] * zero;
      }
    }
    return lanes_mask(lanes_ge(spoilt, zero));
  }

  const mat4* to_world;
  __m128 narrow[3][4];
#ifdef BQ_BVH_WALK_AVX2
  __m256 wide[3][4];
#endif
};
#undef BQ_LANES

// The lanes of the `count` (one or two) packets from p on that the ray meets within
// [0, tmax]: bit 4 j + lane for packet j. All are tested against the same tmax.
template <class Place>
[[gnu::always_inline]] inline unsigned run_hits(const triangle_packet* p, uint32_t count,
                                                const bvh_ray& r, float tmax, float* ts,
                                                const Place& place) {
#ifdef BQ_BVH_WALK_AVX2
  if (count == 2) {
    __m256 c[3][3], d[3];
    for (int k = 0; k < 3; ++k)
      for (int a = 0; a < 3; ++a)
        c[k][a] = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_load_ps(p[0].corner[k][a])),
                                       _mm_load_ps(p[1].corner[k][a]), 1);
    const unsigned usable = place(c);
    for (int a = 0; a < 3; ++a) {
      const __m256 o = _mm256_broadcastss_ps(r.org[a]);
      d[a] = _mm256_broadcastss_ps(r.dir[a]);
      for (int k = 0; k < 3; ++k) c[k][a] = _mm256_sub_ps(c[k][a], o);
    }
    return crossings(c, d, tmax, ts) & usable;
  }
#endif
  unsigned mask = 0;
  for (uint32_t j = 0; j < count; ++j) {
    __m128 c[3][3];
    for (int k = 0; k < 3; ++k)
      for (int a = 0; a < 3; ++a) c[k][a] = _mm_load_ps(p[j].corner[k][a]);
    const unsigned usable = place(c);
    for (int k = 0; k < 3; ++k)
      for (int a = 0; a < 3; ++a) c[k][a] = _mm_sub_ps(c[k][a], r.org[a]);
    mask |= (crossings(c, r.dir, tmax, ts + 4 * j) & usable) << (4 * j);
  }
  return mask;
}

// Where the ray enters the box around a lane's triangle, worked out as a walk works out a
// box's, or -1 if it misses that box. A hit counts only where the ray meets the box, and no
// nearer than its entry: every box of a tree holds the boxes of its triangles, so it is entered
// no later and left no sooner, and a walk under any distance limit a hit is within reaches it.
// Every tree over the same triangles, however its boxes group them, finds the same hits.
template <class Place>
inline float box_entry(const packet_lane& l, const bvh_ray& r, const Place& place) {
  const vec3 c[3] = {place.corner(*l.packet, 0, l.lane), place.corner(*l.packet, 1, l.lane),
                     place.corner(*l.packet, 2, l.lane)};
  float t_in = 0, t_out = std::numeric_limits<float>::infinity();
  for (int a = 0; a < 3; ++a) {
    const float o = _mm_cvtss_f32(r.org[a]), inv = _mm_cvtss_f32(r.inv[a]);
    // Rounding keeps order, so the least corner less o is the box's lower bound less o.
    float lo = c[0][a] - o, hi = lo;
    for (int k = 1; k < 3; ++k) {
      lo = std::min(lo, c[k][a] - o);
      hi = std::max(hi, c[k][a] - o);
    }
    float near = lo * inv, far = hi * inv;
    if (inv < 0) std::swap(near, far);
    t_in = std::max(t_in, near);
    t_out = std::min(t_out, far);
  }
  return t_in <= t_out * bvh::widen ? t_in : -1;
}

// The nearest triangle of an accepted owner the ray meets within [0, tmax], of those at the
// same distance the lowest (owner, index); tmax comes back as its distance.
template <class Place = as_stored>
inline packet_lane nearest(const bvh_node* nodes, const triangle_packet* packets, const bvh_ray& r,
                           float& tmax, owner_filter accept, const Place& place = {}) {
  packet_lane best;
  walk(nodes, r, tmax, [&](uint32_t first, uint32_t count, float& t) {
    const triangle_packet* p = packets + first;
    alignas(32) float ts[8];
    for (unsigned mask = run_hits(p, count, r, t, ts, place); mask; mask &= mask - 1) {
      int bit = __builtin_ctz(mask);
      const packet_lane here{p + bit / 4, bit % 4};
      auto beaten = [&](float d) {
        return d > t || (d == t && best.packet && here.key() > best.key());
      };
      float d = ts[bit];
      if (beaten(d)) continue;
      const float entry = box_entry(here, r, place);
      d = std::max(d, entry);
      if (entry < 0 || beaten(d)) continue;
      if (!accept.accepts(accept.context, here.owner())) continue;
      t = d;
      best = here;
    }
  });
  return best;
}

// Calls each for every triangle of an accepted owner the ray meets within [0, tmax].
inline void all_hits(const bvh_node* nodes, const triangle_packet* packets, const bvh_ray& r,
                     float tmax, owner_filter accept, lane_sink each) {
  walk(nodes, r, tmax, [&](uint32_t first, uint32_t count, float& t) {
    const triangle_packet* p = packets + first;
    alignas(32) float ts[8];
    for (unsigned mask = run_hits(p, count, r, t, ts, as_stored{}); mask; mask &= mask - 1) {
      int bit = __builtin_ctz(mask);
      const packet_lane here{p + bit / 4, bit % 4};
      const float entry = box_entry(here, r, as_stored{}), d = std::max(ts[bit], entry);
      if (entry < 0 || d > t) continue;
      if (accept.accepts(accept.context, here.owner())) each.take(each.context, here, d);
    }
  });
}

// The nearest triangle of a mesh's tree placed in the world by to_world, for a ray in world
// space: nodes hold the world boxes of the tree's subtrees, packets the mesh-space corners.
inline packet_lane placed_nearest(const bvh_node* nodes, const triangle_packet* packets,
                                  const mat4& to_world, const bvh_ray& r, float& tmax) {
  const owner_filter all{nullptr, [](void*, uint32_t) { return true; }};
  return nearest(nodes, packets, r, tmax, all, placed(to_world));
}

}  // namespace bq::BQ_BVH_WALK_NS

#undef BQ_BVH_WALK_NS

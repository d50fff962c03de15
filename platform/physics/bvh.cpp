#include "platform/physics/bvh.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace bq {

namespace {

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr int bin_count = 16;
constexpr int width = bvh_node::width;
constexpr uint32_t no_child = 0xffffffffu;

// An item's box; the lower bound's w lane carries the item id.
struct alignas(16) prim {
  float lo[4];
  float hi[4];
  uint32_t id() const { return std::bit_cast<uint32_t>(lo[3]); }
};

// The id lane reads as zero, so no arithmetic ever sees its bits (denormal floats, mostly).
__m128 load_lo(const prim& p) {
  return _mm_and_ps(_mm_load_ps(p.lo), _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0)));
}
__m128 load_hi(const prim& p) { return _mm_load_ps(p.hi); }

// Half the surface area of the box lo..hi (x, y, z lanes): dx dy + dy dz + dz dx.
float half_area(__m128 lo, __m128 hi) {
  __m128 d = _mm_sub_ps(hi, lo);
  __m128 p = _mm_mul_ps(d, _mm_shuffle_ps(d, d, _MM_SHUFFLE(3, 0, 2, 1)));
  __m128 yz = _mm_add_ss(p, _mm_shuffle_ps(p, p, _MM_SHUFFLE(1, 1, 1, 1)));
  return _mm_cvtss_f32(_mm_add_ss(yz, _mm_movehl_ps(p, p)));
}

struct range {
  uint32_t begin = 0, end = 0;
  __m128 lo = _mm_set1_ps(inf), hi = _mm_set1_ps(-inf);  // bounds of the boxes
  // Bounds of the doubled centres (lo + hi): binning only compares them, so nothing halves.
  __m128 clo = _mm_set1_ps(inf), chi = _mm_set1_ps(-inf);

  uint32_t count() const { return end - begin; }
  void add(const prim& p) {
    __m128 l = load_lo(p), h = load_hi(p), c = _mm_add_ps(l, h);
    lo = _mm_min_ps(lo, l);
    hi = _mm_max_ps(hi, h);
    clo = _mm_min_ps(clo, c);
    chi = _mm_max_ps(chi, c);
  }
};

float lane(__m128 v, int i) {
  alignas(16) float f[4];
  _mm_store_ps(f, v);
  return f[i];
}

// Per axis, the boxes and item counts of the bins the centres fall in.
struct bins {
  __m128 lo[3][bin_count], hi[3][bin_count];
  uint32_t n[3][bin_count];

  void clear(int nb) {
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < nb; ++b) {
        lo[a][b] = _mm_set1_ps(inf);
        hi[a][b] = _mm_set1_ps(-inf);
        n[a][b] = 0;
      }
  }
  void add(__m128 l, __m128 h, const int* idx) {
    for (int a = 0; a < 3; ++a) {
      int b = idx[a];
      lo[a][b] = _mm_min_ps(lo[a][b], l);
      hi[a][b] = _mm_max_ps(hi[a][b], h);
      ++n[a][b];
    }
  }
};

struct split_plan {
  int axis = -1;
  int pos = 0;  // items in bins below pos go left
  __m128 scale;
};

class builder {
 public:
  builder(std::vector<prim>& prims, uint32_t leaf_size) : prims_(prims), leaf_size_(leaf_size) {}

  // The best binned split of r, or axis -1 when every centre falls in one bin.
  split_plan plan(const range& r) const {
    split_plan best;
    const int nb = r.count() < 256 ? bin_count / 2 : bin_count;  // few items need few bins
    __m128 extent = _mm_sub_ps(r.chi, r.clo);
    __m128 usable = _mm_cmpgt_ps(extent, _mm_setzero_ps());
    best.scale = _mm_and_ps(usable, _mm_div_ps(_mm_set1_ps(nb * 0.99999f), extent));
    const __m128i last = _mm_set1_epi32(nb - 1);
    bins bin;
    bin.clear(nb);
    for (uint32_t i = r.begin; i < r.end; ++i) {
      const prim& p = prims_[i];
      __m128 l = load_lo(p), h = load_hi(p);
      __m128 f = _mm_mul_ps(_mm_sub_ps(_mm_add_ps(l, h), r.clo), best.scale);
      // Bin numbers are small and not negative, so a 16-bit min clamps them.
      alignas(16) int idx[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(idx), _mm_min_epi16(_mm_cvttps_epi32(f), last));
      bin.add(l, h, idx);
    }
    float best_cost = inf;
    for (int a = 0; a < 3; ++a) {
      float right_area[bin_count];
      uint32_t right_n[bin_count];
      __m128 lo = _mm_set1_ps(inf), hi = _mm_set1_ps(-inf);
      uint32_t n = 0;
      for (int b = nb - 1; b > 0; --b) {
        lo = _mm_min_ps(lo, bin.lo[a][b]);
        hi = _mm_max_ps(hi, bin.hi[a][b]);
        n += bin.n[a][b];
        right_area[b] = n ? half_area(lo, hi) : 0;
        right_n[b] = n;
      }
      lo = _mm_set1_ps(inf), hi = _mm_set1_ps(-inf);
      n = 0;
      for (int b = 1; b < nb; ++b) {
        lo = _mm_min_ps(lo, bin.lo[a][b - 1]);
        hi = _mm_max_ps(hi, bin.hi[a][b - 1]);
        n += bin.n[a][b - 1];
        if (n == 0 || right_n[b] == 0) continue;
        float cost = half_area(lo, hi) * leaves(n) + right_area[b] * leaves(right_n[b]);
        if (cost < best_cost) {
          best_cost = cost;
          best.axis = a;
          best.pos = b;
        }
      }
    }
    return best;
  }

  // Splits r in two by the plan, or at its middle item along its longest centre axis.
  std::pair<range, range> split(const range& r, bool by_heuristic) {
    split_plan s;
    // A range that makes two leaves whichever way it splits is not worth binning.
    if (by_heuristic && r.count() > 2 * leaf_size_) s = plan(r);
    range left, right;
    left.begin = r.begin;
    right.end = r.end;
    if (s.axis >= 0) {
      int a = s.axis, pos = s.pos;
      float base = lane(r.clo, a), scale = lane(s.scale, a);
      auto goes_left = [&](const prim& p) {
        return static_cast<int>((p.lo[a] + p.hi[a] - base) * scale) < pos;
      };
      uint32_t i = r.begin, j = r.end;
      for (;;) {
        while (i < j && goes_left(prims_[i])) left.add(prims_[i++]);
        while (i < j && !goes_left(prims_[j - 1])) right.add(prims_[--j]);
        if (i >= j) break;
        std::swap(prims_[i], prims_[j - 1]);
        left.add(prims_[i++]);
        right.add(prims_[--j]);
      }
      left.end = right.begin = i;
      return {left, right};
    }
    __m128 extent = _mm_sub_ps(r.chi, r.clo);
    float ex = lane(extent, 0), ey = lane(extent, 1), ez = lane(extent, 2);
    int a = ex >= ey && ex >= ez ? 0 : (ey >= ez ? 1 : 2);
    uint32_t mid = r.begin + r.count() / 2;
    std::nth_element(
        prims_.begin() + r.begin, prims_.begin() + mid, prims_.begin() + r.end,
        [a](const prim& x, const prim& y) { return x.lo[a] + x.hi[a] < y.lo[a] + y.hi[a]; });
    left.end = right.begin = mid;
    for (uint32_t i = r.begin; i < mid; ++i) left.add(prims_[i]);
    for (uint32_t i = mid; i < r.end; ++i) right.add(prims_[i]);
    return {left, right};
  }

 private:
  // Leaves hold items leaf_size_ at a time, so the heuristic counts whole leaves.
  float leaves(uint32_t n) const { return static_cast<float>((n + leaf_size_ - 1) / leaf_size_); }

  std::vector<prim>& prims_;
  uint32_t leaf_size_;
};

void set_lane(bvh_node& n, int i, __m128 lo, __m128 hi, uint32_t child) {
  alignas(16) float l[4], h[4];
  _mm_store_ps(l, lo);
  _mm_store_ps(h, hi);
  for (int a = 0; a < 3; ++a) {
    n.bound[2 * a][i] = l[a];
    n.bound[2 * a + 1][i] = h[a];
  }
  n.child[i] = child;
}

}  // namespace

bvh_ray::bvh_ray(vec3 o, vec3 d) {
  // A zero component becomes tiny, so slab distances are finite or infinite but never NaN.
  constexpr float tiny = 1e-20f;
  for (int a = 0; a < 3; ++a) {
    float inverse = 1.0f / (std::fabs(d[a]) < tiny ? std::copysign(tiny, d[a]) : d[a]);
    org[a] = _mm_set1_ps(o[a]);
    dir[a] = _mm_set1_ps(d[a]);
    inv[a] = _mm_set1_ps(inverse);
    near_row[a] = inverse < 0 ? 1 : 0;
  }
}

void bvh::build(std::span<const aabb> boxes, uint32_t leaf_size, uint32_t run,
                std::stop_token stop) {
  nodes_.clear();
  leaves_.clear();
  order_.clear();
  std::vector<prim> prims;
  prims.reserve(boxes.size());
  range root;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const aabb& b = boxes[i];
    if (b.empty()) continue;
    prim p{{b.min.x, b.min.y, b.min.z, std::bit_cast<float>(static_cast<uint32_t>(i))},
           {b.max.x, b.max.y, b.max.z, 0}};
    prims.push_back(p);
    root.add(p);
  }
  root.end = static_cast<uint32_t>(prims.size());
  if (prims.empty()) return;

  builder b(prims, leaf_size);
  // A child with this many items or fewer ends the tree there.
  const uint32_t child_items = leaf_size * std::clamp(run, 1u, max_run);
  nodes_.reserve(prims.size() / (2 * child_items) + 1);
  leaves_.reserve(prims.size() / leaf_size + 1);
  struct task {
    range r;
    uint32_t index;  // of the subtree's node, made when its parent was
    int depth;
  };
  nodes_.emplace_back();
  std::vector<task> tasks{{root, 0, 0}};
  while (!tasks.empty()) {
    if (stop.stop_requested()) {
      nodes_.clear();
      leaves_.clear();
      return;
    }
    task t = tasks.back();
    tasks.pop_back();

    // Grow up to `width` children by splitting the largest one again and again.
    bool by_heuristic = t.depth < heuristic_depth_limit;
    range kids[width] = {t.r};
    int n = 1;
    while (n < width) {
      int pick = -1;
      float most = -1;
      for (int i = 0; i < n; ++i) {
        if (kids[i].count() <= child_items) continue;
        float size =
            by_heuristic ? half_area(kids[i].lo, kids[i].hi) : static_cast<float>(kids[i].count());
        if (size > most) most = size, pick = i;
      }
      if (pick < 0) break;
      auto [l, r] = b.split(kids[pick], by_heuristic);
      kids[pick] = l;
      kids[n++] = r;
    }

    // The child nodes side by side, so a walk going down finds them in one stretch of memory.
    uint32_t inner = 0;
    for (int i = 0; i < n; ++i) inner += kids[i].count() > child_items;
    auto next = static_cast<uint32_t>(nodes_.size());
    nodes_.resize(next + inner);
    bvh_node& node = nodes_[t.index];
    for (int i = 0; i < width; ++i)
      set_lane(node, i, _mm_set1_ps(inf), _mm_set1_ps(-inf), no_child);
    for (int i = 0; i < n; ++i) {
      if (kids[i].count() <= child_items) {
        auto first = static_cast<uint32_t>(leaves_.size());
        for (uint32_t j = kids[i].begin; j < kids[i].end; j += leaf_size)
          leaves_.push_back({j, std::min(leaf_size, kids[i].end - j)});
        uint32_t length = static_cast<uint32_t>(leaves_.size()) - first;
        set_lane(node, i, kids[i].lo, kids[i].hi, leaf_bit | (length - 1) << run_shift | first);
      } else {
        set_lane(node, i, kids[i].lo, kids[i].hi, next);
        tasks.push_back({kids[i], next++, t.depth + 1});
      }
    }
  }
  // The reserve above guessed high; the walks read these, so they take no more than they need.
  nodes_.shrink_to_fit();
  order_.resize(prims.size());
  for (std::size_t i = 0; i < prims.size(); ++i) order_[i] = prims[i].id();
}

std::vector<aabb> bvh::cover(int depth) const {
  std::vector<aabb> out;
  auto walk = [&](auto& self, uint32_t node, int level) -> void {
    const bvh_node& n = nodes_[node];
    for (int i = 0; i < width; ++i) {
      uint32_t c = n.child[i];
      if (c == no_child) continue;
      if (level + 1 < depth && !(c & leaf_bit)) {
        self(self, c, level + 1);
        continue;
      }
      out.push_back({{n.bound[0][i], n.bound[2][i], n.bound[4][i]},
                     {n.bound[1][i], n.bound[3][i], n.bound[5][i]}});
    }
  };
  if (!nodes_.empty()) walk(walk, 0, 0);
  return out;
}

void bvh::refit(std::span<const aabb> boxes) { refit(nodes_, leaves_, order_, boxes); }

bvh::node_array bvh::refitted(std::span<const aabb> boxes) const {
  node_array out = nodes_;
  refit(out, leaves_, order_, boxes);
  return out;
}

void bvh::refit(std::span<bvh_node> nodes, const std::vector<leaf>& leaves,
                const std::vector<uint32_t>& order, std::span<const aabb> boxes) {
  // Children always come after their parent, so walking backwards refits bottom up.
  for (std::size_t k = nodes.size(); k-- > 0;) {
    bvh_node& node = nodes[k];
    for (int i = 0; i < width; ++i) {
      uint32_t c = node.child[i];
      if (c == no_child) continue;
      __m128 lo = _mm_set1_ps(inf), hi = _mm_set1_ps(-inf);
      if (c & leaf_bit) {
        // The leaves of a run hold consecutive ranges of order.
        const leaf& first = leaves[c & first_mask];
        const leaf& last = leaves[(c & first_mask) + ((c >> run_shift) & (max_run - 1))];
        for (uint32_t j = first.first; j < last.first + last.count; ++j) {
          const aabb& b = boxes[order[j]];
          if (b.empty()) continue;
          lo = _mm_min_ps(lo, _mm_setr_ps(b.min.x, b.min.y, b.min.z, 0));
          hi = _mm_max_ps(hi, _mm_setr_ps(b.max.x, b.max.y, b.max.z, 0));
        }
      } else {
        const bvh_node& ch = nodes[c];
        for (int j = 0; j < width; ++j) {
          lo = _mm_min_ps(lo, _mm_setr_ps(ch.bound[0][j], ch.bound[2][j], ch.bound[4][j], 0));
          hi = _mm_max_ps(hi, _mm_setr_ps(ch.bound[1][j], ch.bound[3][j], ch.bound[5][j], 0));
        }
      }
      set_lane(node, i, lo, hi, c);
    }
  }
}

}  // namespace bq

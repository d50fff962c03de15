#include "platform/physics/collider_tree.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"

namespace bq {

namespace {

// The world box around boxes under an affine matrix, padded so rounding never leaves a
// placed corner outside; empty if the matrix is not finite. The rounding of the centre,
// the half size and each placed corner is a few ulps of the terms summed, which the pad
// (some sixteen ulps of them) covers however much they cancel.
aabb world_box(std::span<const aabb> parts, const mat4& m) {
  aabb out;
  for (const aabb& p : parts) {
    vec3 mc = p.center(), e = p.size() * 0.5f;
    vec3 c = m.transform_point(mc);
    for (int r = 0; r < 3; ++r) {
      float half = 0, terms = std::fabs(m.at(r, 3));
      for (int k = 0; k < 3; ++k) {
        half += std::fabs(m.at(r, k)) * e[k];
        terms += std::fabs(m.at(r, k)) * (std::fabs(mc[k]) + e[k]);
      }
      half += terms * 1e-6f;
      if (!std::isfinite(half) || !std::isfinite(c[r])) return {};
      out.min[r] = std::min(out.min[r], c[r] - half);
      out.max[r] = std::max(out.max[r], c[r] + half);
    }
  }
  return out;
}

// The box of the mesh's corners placed by m that stay finite, which are all a ray can meet:
// for a collider placed so far out that its padded box overflows.
aabb finite_corners(const mesh& shape, const mat4& m) {
  aabb out;
  for (vec3 p : shape.positions) {
    vec3 w = m.transform_point(p);
    if (std::isfinite(w.x) && std::isfinite(w.y) && std::isfinite(w.z)) out.add(w);
  }
  return out;
}

bool finite(const mat4& m) {
  return std::all_of(std::begin(m.m), std::end(m.m), [](float x) { return std::isfinite(x); });
}

}  // namespace

void collider_tree::sync() {
  if (scene_->structure_version() != structure_version_) return rebuild();
  const bool motion = scene_->motion_version() != motion_version_;
  const bool meshes = mesh_slot::assignments() != mesh_assignments_;
  motion_version_ = scene_->motion_version();
  mesh_assignments_ = mesh_slot::assignments();
  bool moved = false;
  const std::size_t n = motion || meshes ? watch_.size() : 0;
  for (std::size_t i = 0; i < n; ++i) {
    const watch& w = watch_[i];
    if ((!meshes || w.collider->collision_mesh(w.renderer).get() == w.shape) &&
        (!motion || w.xf->version() == w.version))
      continue;
    entry& e = entries_[i];
    const auto& now = e.collider->collision_mesh(watch_[i].renderer);
    if (now != e.shape) {
      e.shape = now;
      e.slot = now ? &cache_->find(now) : nullptr;
      e.tree = nullptr;
    }
    bool was_empty = boxes_[i].empty();
    place(static_cast<uint32_t>(i));
    // The tree leaves empty boxes out, so one that gains a box has to be built in.
    if (was_empty && !boxes_[i].empty()) return rebuild();
    moved = true;
  }
  // BVHs built since the last pass tighten the boxes of every collider using them.
  if (cache_->builds() != builds_seen_) {
    builds_seen_ = cache_->builds();
    for (uint32_t i = 0; i < entries_.size(); ++i) {
      const entry& e = entries_[i];
      if (e.tight || !e.slot || !e.slot->tree) continue;
      place(i);
      moved = true;
    }
  }
  if (moved) {
    tree_.refit(boxes_);
    ++changes_;
  }
}

void collider_tree::rebuild() {
  watch_.clear();
  entries_.clear();
  boxes_.clear();
  for (auto* c : scene_->components_of<mesh_collider>()) {
    // Activating an object changes the structure, so inactive ones need no watching till then.
    if (!c->object().active_in_hierarchy()) continue;
    auto* renderer = c->object().get_component<mesh_renderer>();
    const auto& shape = c->collision_mesh(renderer);
    watch_.push_back({&c->transform(), c, renderer, nullptr, 0});
    entries_.push_back({c, shape, shape ? &cache_->find(shape) : nullptr, nullptr, false, {}, {}});
    boxes_.emplace_back();
    place(static_cast<uint32_t>(entries_.size() - 1));
  }
  // Only now: the entries hold every mesh still in use, so what expired is gone for good.
  cache_->prune();
  tree_.build(boxes_, 1);
  structure_version_ = scene_->structure_version();
  motion_version_ = scene_->motion_version();
  mesh_assignments_ = mesh_slot::assignments();
  ++changes_;
  builds_seen_ = cache_->builds();
}

void collider_tree::place(uint32_t i) {
  watch& w = watch_[i];
  entry& e = entries_[i];
  const mat4& to_world = w.xf->local_to_world();
  // The placement holds while the mesh and the matrix do, as when a box only tightens.
  if (w.shape != e.shape.get() || std::memcmp(e.to_world.m, to_world.m, sizeof to_world.m) != 0)
    e.placed.reset();
  w.shape = e.shape.get();
  w.version = w.xf->version();
  e.to_world = to_world;
  if (e.slot && e.slot->tree) e.tree = e.slot->tree.get();
  e.tight = e.tree != nullptr;
  if (e.tree)
    boxes_[i] = world_box(e.tree->cover(), to_world);
  else
    boxes_[i] = e.slot ? world_box({&e.slot->bounds, 1}, to_world) : aabb{};
  // A matrix that is not finite leaves no corner finite; a finite one may still overflow.
  if (boxes_[i].empty() && e.shape && finite(to_world))
    boxes_[i] = finite_corners(*e.shape, to_world);
}

}  // namespace bq

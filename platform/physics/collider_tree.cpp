#include "platform/physics/collider_tree.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"

namespace bq {

namespace {

// The world box around boxes under an affine matrix, padded by a few ulps so
// rounding never leaves a surface point outside; empty if the matrix is not finite.
aabb world_box(std::span<const aabb> parts, const mat4& m) {
  aabb out;
  for (const aabb& p : parts) {
    vec3 c = m.transform_point(p.center()), e = p.size() * 0.5f;
    for (int r = 0; r < 3; ++r) {
      float half =
          std::fabs(m.at(r, 0)) * e.x + std::fabs(m.at(r, 1)) * e.y + std::fabs(m.at(r, 2)) * e.z;
      half += (half + std::fabs(c[r])) * 1e-6f;
      if (!std::isfinite(half) || !std::isfinite(c[r])) return {};
      out.min[r] = std::min(out.min[r], c[r] - half);
      out.max[r] = std::max(out.max[r], c[r] + half);
    }
  }
  return out;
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
    entries_.push_back({c, shape, shape ? &cache_->find(shape) : nullptr, nullptr, false, {}});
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
  w.shape = e.shape.get();
  w.version = w.xf->version();
  const mat4& to_world = w.xf->local_to_world();
  e.world_to_local = to_world.inverse_affine();
  if (e.slot && e.slot->tree) e.tree = e.slot->tree.get();
  e.tight = e.tree != nullptr;
  if (e.tree)
    boxes_[i] = world_box(e.tree->cover(), to_world);
  else
    boxes_[i] = e.slot ? world_box({&e.slot->bounds, 1}, to_world) : aabb{};
}

}  // namespace bq

#include "platform/physics/flat_tree.h"

#include "platform/scene/scene.h"

namespace bq {

namespace {

// Outside colliders holding more than this share of the triangles call for a rebuild.
constexpr std::size_t rebuild_share = 8;  // one eighth

}  // namespace

void flat_tree::sync() {
  bool changed = colliders_->changes() != seen_changes_;
  if (!tree_) {
    build();
  } else if (changed) {
    match();
  } else if (quiet_ && outside_triangles_ * rebuild_share > tree_->triangle_count()) {
    build();
  }
  quiet_ = !changed;
}

void flat_tree::build() {
  owners_.clear();
  owner_of_.clear();
  std::vector<mat4> to_world;
  std::vector<std::shared_ptr<const mesh>> shapes;
  for (auto* c : scene_->components_of<mesh_collider>()) {
    owner_of_[c] = static_cast<uint32_t>(owners_.size());
    shapes.push_back(c->collision_mesh());
    owners_.push_back({c, c, shapes.back(), shapes.back().get(), c->transform().version()});
    to_world.push_back(c->transform().local_to_world());
  }
  std::vector<mesh_bvh::part> parts;
  for (uint32_t i = 0; i < owners_.size(); ++i)
    if (shapes[i]) parts.push_back({shapes[i].get(), &to_world[i], i});
  tree_ = std::make_unique<const mesh_bvh>(parts);
  ++builds_;
  match();
}

void flat_tree::match() {
  live_.assign(owners_.size(), 0);
  entry_of_.assign(owners_.size(), 0);
  const std::size_t n = colliders_->size();
  covered_.assign(n, 0);
  outside_ = 0;
  outside_triangles_ = 0;
  for (uint32_t i = 0; i < n; ++i) {
    const auto& e = (*colliders_)[i];
    auto it = owner_of_.find(e.collider);
    bool same = false;
    if (it != owner_of_.end()) {
      const owner& o = owners_[it->second];
      // The address of a destroyed collider or a freed mesh may have passed to a new one.
      same = o.alive.get() == e.collider && o.shape == e.shape.get() &&
             (!o.shape || !o.shape_alive.expired()) && o.version == colliders_->placed_version(i);
      if (same) {
        live_[it->second] = 1;
        entry_of_[it->second] = i;
      }
    }
    covered_[i] = same;
    if (!same) {
      ++outside_;
      if (e.shape) outside_triangles_ += e.shape->triangle_count();
    }
  }
  seen_changes_ = colliders_->changes();
}

}  // namespace bq

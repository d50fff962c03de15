#include "platform/physics/flat_tree.h"

#include <immintrin.h>

#include <new>

#include "platform/scene/scene.h"

namespace bq {

namespace {

// Outside colliders holding more than this share of the triangles call for a rebuild.
constexpr std::size_t rebuild_share = 8;  // one eighth

}  // namespace

void flat_tree::sync() {
  const bool changed = colliders_->changes() != seen_changes_;
  if (job_ && job_->done.load(std::memory_order_acquire))
    adopt();
  else if (changed)
    match();
  const bool due = !tree_ || (quiet_ && !changed &&
                              outside_triangles_ * rebuild_share > tree_->triangle_count());
  if (due && !job_ && how_ != flat_tree_build::never) {
    start();
    if (how_ == flat_tree_build::on_first_ray) adopt();
  }
  quiet_ = !changed;
}

void flat_tree::set_build(flat_tree_build how) {
  how_ = how;
  if (how != flat_tree_build::never) return;
  stop();
  tree_.reset();
  owners_.clear();
  owner_of_.clear();
  seen_changes_ = ~uint64_t{0};  // the next ray matches afresh: every entry outside
}

void flat_tree::wait() {
  if (worker_.joinable()) worker_.join();
}

void flat_tree::start() {
  auto j = std::make_unique<job>();
  pending_.clear();
  for (auto* c : scene_->components_of<mesh_collider>()) {
    auto shape = c->collision_mesh();
    pending_.push_back({c, c, shape, shape.get(), c->transform().version()});
    j->shapes.push_back(std::move(shape));
    j->to_world.push_back(c->transform().local_to_world());
  }
  j->float_mode = _mm_getcsr();
  job_ = std::move(j);
  worker_ = std::jthread([j = job_.get()](std::stop_token stop) {
    _mm_setcsr(j->float_mode);
    std::vector<mesh_bvh::part> parts;
    for (uint32_t i = 0; i < j->shapes.size(); ++i)
      if (j->shapes[i]) parts.push_back({j->shapes[i].get(), &j->to_world[i], i});
    try {
      j->tree = std::make_unique<const mesh_bvh>(parts, stop);
    } catch (const std::bad_alloc&) {
      // No tree: the collider tree goes on answering, and a later ray tries again.
    }
    j->done.store(true, std::memory_order_release);
  });
}

void flat_tree::adopt() {
  wait();
  std::unique_ptr<job> j = std::move(job_);
  if (!j->tree) {
    pending_.clear();
    return;
  }
  tree_ = std::move(j->tree);
  owners_ = std::move(pending_);
  pending_.clear();
  owner_of_.clear();
  for (uint32_t i = 0; i < owners_.size(); ++i) owner_of_[owners_[i].collider] = i;
  ++builds_;
  match();
}

void flat_tree::stop() {
  if (!job_) return;
  worker_.request_stop();
  wait();
  job_.reset();
  pending_.clear();
}

void flat_tree::match() {
  live_.assign(owners_.size(), {nullptr, 0});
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
        live_[it->second] = {e.collider, i};
      }
    }
    covered_[i] = same;
    // Rays meet a covered entry's triangles here, till it moves and gets placed anew.
    if (same) colliders_->forget_placement(i);
    if (!same) {
      ++outside_;
      if (e.shape) outside_triangles_ += e.shape->triangle_count();
    }
  }
  seen_changes_ = colliders_->changes();
}

}  // namespace bq

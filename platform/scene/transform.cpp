/*
 * Keeps a tree of nodes whose world matrices are computed lazily. The local setters store a value
 * and mark the node and its subtree dirty; local_to_world() later climbs to the nearest clean
 * ancestor and rebuilds the matrices on the way back down. World setters convert into the parent's
 * space and go through the local ones, while set_parent() writes the local fields directly and
 * marks once. World rotation and scale are composed along the parent chain on each call, not read
 * from the cached matrix.
 */
#include "platform/scene/transform.h"

#include <algorithm>
#include <atomic>

#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace bq {

// Atomic because scenes are also built on a loading thread.
static uint64_t next_version() {
  static std::atomic<uint64_t> v{0};
  return ++v;
}

lifetime& transform::life() const { return owner_->life(); }

void transform::mark_dirty() {
  owner_->owner_scene().motion_changed();
  mark_subtree_dirty();
}

void transform::mark_subtree_dirty() {
  // A clean node has clean ancestors, so a dirty node's subtree is already dirty.
  if (dirty_) {
    // The subtree needs no more marking, but the version must still grow: descendants see it
    // because version() takes the largest along the parent chain.
    version_ = next_version();
    return;
  }
  dirty_ = true;
  version_ = next_version();
  for (auto* c : children_) c->mark_subtree_dirty();
}

void transform::set_local_position(vec3 p) {
  local_position_ = p;
  mark_dirty();
}
void transform::set_local_rotation(quat r) {
  local_rotation_ = r.normalized();
  mark_dirty();
}
void transform::set_local_scale(vec3 s) {
  local_scale_ = s;
  mark_dirty();
}

const mat4& transform::local_to_world() const {
  if (dirty_) {
    mat4 local = mat4::trs(local_position_, local_rotation_, local_scale_);
    // The recursion cleans the ancestors first, so no clean node ends up below a dirty one, which
    // mark_subtree_dirty() relies on.
    world_ = parent_ ? parent_->local_to_world() * local : local;
    dirty_ = false;
  }
  return world_;
}

vec3 transform::position() const {
  const mat4& m = local_to_world();
  return {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
}

quat transform::rotation() const {
  return parent_ ? parent_->rotation() * local_rotation_ : local_rotation_;
}

vec3 transform::lossy_scale() const {
  return parent_ ? scale(parent_->lossy_scale(), local_scale_) : local_scale_;
}

void transform::set_position(vec3 p) {
  set_local_position(parent_ ? parent_->inverse_transform_point(p) : p);
}

void transform::set_rotation(quat r) {
  set_local_rotation(parent_ ? parent_->rotation().inverse() * r : r);
}

void transform::set_parent(transform* p, bool keep_world) {
  // Refusing this node and its descendants as the new parent keeps the tree free of cycles.
  if (p == parent_ || p == this || (p && p->is_child_of(*this))) return;
  // World values must be read while parent_ is still the old one.
  vec3 wp = position();
  quat wr = rotation();
  vec3 ws = lossy_scale();
  auto& s = owner_->owner_scene();
  auto& from = parent_ ? parent_->children_ : s.roots_;
  from.erase(std::remove(from.begin(), from.end(), this), from.end());
  parent_ = p;
  (p ? p->children_ : s.roots_).push_back(this);
  if (keep_world) {
    vec3 ps = p ? p->lossy_scale() : vec3{1, 1, 1};
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    // A world scale of 6 under a parent scaled by 2 becomes 3 locally; a zero parent scale gives 0
    // instead of a division by zero.
    local_scale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    local_rotation_ = p ? (p->rotation().inverse() * wr).normalized() : wr;
    local_position_ = p ? p->inverse_transform_point(wp) : wp;
  }
  mark_dirty();
  owner_->refresh_active(p ? p->object().active_in_hierarchy() : true);
  s.structure_changed();
}

transform* transform::find(std::string_view path) const {
  const transform* at = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    // The first live match in child order is final: for "a/b", a second sibling named "a" is not
    // tried when the first has no "b". An empty path returns this node.
    const transform* next = nullptr;
    for (auto* c : at->children_)
      if (!c->object().destroyed() && c->object().name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<transform*>(at);
}

bool transform::is_child_of(const transform& other) const {
  for (auto* p = parent_; p; p = p->parent_)
    if (p == &other) return true;
  return false;
}

size_t transform::sibling_index() const {
  auto& list = parent_ ? parent_->children_ : owner_->owner_scene().roots_;
  return static_cast<size_t>(std::find(list.begin(), list.end(), this) - list.begin());
}

}  // namespace bq

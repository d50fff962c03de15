// Position, rotation and scale of a scene object relative to its parent, and
// the hierarchy itself. World values are derived on demand and cached until
// something above or at this node moves.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/mat4.h"
#include "platform/core/quat.h"
#include "platform/core/vec.h"
#include "platform/scene/ref.h"

namespace bq {

class scene_object;

class transform {
 public:
  explicit transform(scene_object& owner) : owner_(&owner) {}
  transform(const transform&) = delete;
  transform& operator=(const transform&) = delete;

  scene_object& object() const { return *owner_; }
  lifetime& life() const;

  vec3 local_position() const { return local_position_; }
  quat local_rotation() const { return local_rotation_; }
  vec3 local_scale() const { return local_scale_; }
  vec3 local_euler_angles() const { return local_rotation_.euler_angles(); }
  void set_local_position(vec3 p);
  void set_local_rotation(quat r);
  void set_local_scale(vec3 s);
  void set_local_euler_angles(vec3 degrees) { set_local_rotation(quat::euler(degrees)); }

  vec3 position() const;
  quat rotation() const;
  vec3 euler_angles() const { return rotation().euler_angles(); }
  vec3 lossy_scale() const;
  void set_position(vec3 p);
  void set_rotation(quat r);
  void set_euler_angles(vec3 degrees) { set_rotation(quat::euler(degrees)); }

  vec3 right() const { return rotation() * vec3{1, 0, 0}; }
  vec3 up() const { return rotation() * vec3{0, 1, 0}; }
  vec3 forward() const { return rotation() * vec3{0, 0, 1}; }

  const mat4& local_to_world() const;
  mat4 world_to_local() const { return local_to_world().inverse_affine(); }
  vec3 transform_point(vec3 p) const { return local_to_world().transform_point(p); }
  vec3 inverse_transform_point(vec3 p) const { return world_to_local().transform_point(p); }
  vec3 transform_direction(vec3 d) const { return rotation() * d; }
  vec3 inverse_transform_direction(vec3 d) const { return rotation().inverse() * d; }

  transform* parent() const { return parent_; }
  // Moves this node under p (nullptr: to the scene root), at the end of p's children.
  // With keep_world the node stays where it is in the world.
  void set_parent(transform* p, bool keep_world = true);
  const std::vector<transform*>& children() const { return children_; }
  size_t child_count() const { return children_.size(); }
  transform* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  // A descendant by a '/' separated path of names, active or not.
  transform* find(std::string_view path) const;
  bool is_child_of(const transform& other) const;
  size_t sibling_index() const;

  // Changes whenever the world matrix of this node may have changed: its own
  // changes or any ancestor's, since versions only grow.
  uint64_t version() const {
    uint64_t v = version_;
    for (const transform* p = parent_; p; p = p->parent_) v = v > p->version_ ? v : p->version_;
    return v;
  }

 private:
  friend class scene;
  // Also tells the scene, once for the whole subtree.
  void mark_dirty();
  void mark_subtree_dirty();

  scene_object* owner_;
  transform* parent_ = nullptr;
  std::vector<transform*> children_;
  vec3 local_position_{};
  quat local_rotation_{};
  vec3 local_scale_{1, 1, 1};
  mutable mat4 world_;
  mutable bool dirty_ = true;
  uint64_t version_ = 0;
};

}  // namespace bq

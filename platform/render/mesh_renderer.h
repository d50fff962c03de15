// Shows a mesh with a material. The material is shared until a component asks
// for its own, which makes a private copy so tinting one part leaves the rest.
// The mesh sits in a mesh_slot, which counts every assignment, so caches that
// follow meshes (ray casts, mostly) learn of a change by reading one counter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/geometry/mesh.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace bq {

// A shared mesh that reads like std::shared_ptr<const mesh> and bumps one
// program-wide counter whenever it is assigned. Nothing is compared on read.
class mesh_slot {
 public:
  using pointer = std::shared_ptr<const bq::mesh>;

  mesh_slot() = default;
  mesh_slot(pointer m) : mesh_(std::move(m)) { changed(); }
  mesh_slot(const mesh_slot& o) : mesh_(o.mesh_) { changed(); }
  mesh_slot& operator=(pointer m) {
    mesh_ = std::move(m);
    changed();
    return *this;
  }
  mesh_slot& operator=(const mesh_slot& o) { return *this = o.mesh_; }

  operator const pointer&() const { return mesh_; }
  const bq::mesh* get() const { return mesh_.get(); }
  const bq::mesh* operator->() const { return mesh_.get(); }
  const bq::mesh& operator*() const { return *mesh_; }
  explicit operator bool() const { return mesh_ != nullptr; }

  friend bool operator==(const mesh_slot& a, const mesh_slot& b) { return a.mesh_ == b.mesh_; }
  friend bool operator==(const mesh_slot& a, const pointer& b) { return a.mesh_ == b; }
  friend bool operator==(const mesh_slot& a, std::nullptr_t) { return !a.mesh_; }

  // Assignments to any slot so far; equal readings mean no slot has changed in between.
  static uint64_t assignments();

 private:
  static void changed();

  pointer mesh_;
};

class mesh_renderer : public component {
  BQ_COMPONENT(mesh_renderer)
 public:
  mesh_slot mesh;

  const std::shared_ptr<bq::material>& shared_material() const { return material_; }
  void set_shared_material(std::shared_ptr<bq::material> m) {
    material_ = std::move(m);
    owned_ = false;
  }
  // This renderer's own material, copied from the shared one on first access.
  bq::material* material();
  void set_material(std::shared_ptr<bq::material> m) { set_shared_material(std::move(m)); }
  bool owns_material() const { return owned_; }

 private:
  std::shared_ptr<bq::material> material_;
  bool owned_ = false;
};

}  // namespace bq

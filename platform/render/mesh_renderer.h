// Shows a mesh with a material. The material is shared until a component asks
// for its own, which makes a private copy so tinting one part leaves the rest.
#pragma once

#include <memory>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace bq {

class mesh_renderer : public component {
  BQ_COMPONENT(mesh_renderer)
 public:
  std::shared_ptr<const bq::mesh> mesh;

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

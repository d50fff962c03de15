#include "platform/render/mesh_renderer.h"

namespace bq {

material* mesh_renderer::material() {
  if (!material_) return nullptr;
  if (!owned_) {
    material_ = std::make_shared<bq::material>(*material_);
    owned_ = true;
  }
  return material_.get();
}

}  // namespace bq

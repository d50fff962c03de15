// How content names a mesh: a glTF node, {"gltf": file, "node": name}, or a
// built-in shape, {"primitive": "cube"}. Object entries and mesh fields both
// read it here.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/content/resolve_context.h"
#include "platform/geometry/mesh.h"
#include "platform/render/material.h"

namespace bq {

struct mesh_lookup {
  std::shared_ptr<const bq::mesh> mesh;
  std::shared_ptr<bq::material> material;  // a glTF node's own material, if any
  std::string error;                       // "" when found
  std::string key;  // the key of the reference the error is about; "" for all of it
};

mesh_lookup find_mesh(resolve_context& ctx, const nlohmann::json& reference);

}  // namespace bq

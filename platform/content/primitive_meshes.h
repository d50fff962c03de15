// Built-in shapes a scene file can use instead of a glTF node: "cube", one unit
// on a side, and "sphere", one unit across, both centred on the origin, with
// normals and UVs, wound like converted glTF meshes (a triangle's edge cross
// product points out of the surface). Each load makes each shape once.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/geometry/mesh.h"

namespace bq {

// The names, as error messages list them.
inline constexpr const char* primitive_mesh_names = "cube or sphere";

class primitive_meshes {
 public:
  // The shape of that name, made on first use; nullptr for an unknown name.
  std::shared_ptr<const mesh> get(std::string_view name);

 private:
  std::map<std::string, std::shared_ptr<const mesh>, std::less<>> made_;
};

}  // namespace bq

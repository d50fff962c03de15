// The glTF files one load uses, each read and parsed once however many objects
// name it, kept in the load's resolve_context (ctx.store<gltf_library>()).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/content/gltf_file.h"
#include "platform/content/mesh_reference.h"
#include "platform/content/resolve_context.h"

namespace bq {

class gltf_library {
 public:
  // The file at `path`, relative to the context's base folder; nullptr and an
  // error when it is missing or malformed.
  gltf_file* open(resolve_context& ctx, std::string_view path, std::string& error);
  // A node's mesh by file and node name, with the glTF material of its first
  // primitive; an error names the "gltf" or the "node" key.
  mesh_lookup node_mesh(resolve_context& ctx, std::string_view path, std::string_view node);

 private:
  struct entry {
    std::unique_ptr<gltf_file> file;
    std::string error;
  };
  std::map<std::string, entry, std::less<>> files_;
};

}  // namespace bq

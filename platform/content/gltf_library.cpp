/*
 * Resolves a glTF path, opens the file once and looks up node meshes in it. The map owns the
 * files, so returned pointers last only as long as the library.
 */
#include "platform/content/gltf_library.h"

#include "platform/content/asset_search.h"

namespace bq {

gltf_file* gltf_library::open(resolve_context& ctx, std::string_view path, std::string& error) {
  std::string looked;
  auto full = find_asset(path, ctx.base_dir(), ctx.search_dirs, looked);
  // A file found nowhere is opened beside, and its error says it cannot be.
  if (full.empty()) full = (ctx.base_dir() / std::filesystem::path(path)).lexically_normal();
  // Keyed by the resolved path, so "a/../m.glb" and "m.glb" share one entry.
  std::string key = full.generic_string();
  auto it = files_.find(key);
  if (it == files_.end()) {
    entry e;
    // A failed open is stored too, with its error, and is not tried again.
    e.file = gltf_file::open(full, key, e.error);
    it = files_.emplace(key, std::move(e)).first;
  }
  // Rebuilt on each call, to quote the path as this caller wrote it.
  error = it->second.file ? "" : "glTF file " + in_quotes(path) + " " + it->second.error;
  return it->second.file.get();
}

mesh_lookup gltf_library::node_mesh(resolve_context& ctx, std::string_view path,
                                    std::string_view node) {
  mesh_lookup found;
  gltf_file* file = open(ctx, path, found.error);
  if (!file) {
    found.key = "gltf";
    return found;
  }
  // From here errors concern the node; success clears the key.
  found.key = "node";
  auto where = " in " + in_quotes(path);
  int n = file->find_node(node);
  if (n < 0) {
    found.error = "no node " + in_quotes(node) + where;
  } else if (!file->has_mesh(n)) {
    found.error = "node " + in_quotes(node) + where + " has no mesh";
  } else if (!(found.mesh = file->node_mesh(n, ctx))) {
    found.error = "the mesh of node " + in_quotes(node) + where + " cannot be read";
  } else {
    found.material = file->node_material(n, ctx);
    found.key.clear();
  }
  return found;
}

}  // namespace bq

/*
 * Turns a JSON mesh reference into a mesh by checking its keys first and then asking the
 * primitive_meshes or gltf_library store that the resolve_context keeps.
 */
#include "platform/content/mesh_reference.h"

#include "platform/content/field_codec.h"
#include "platform/content/gltf_library.h"
#include "platform/content/primitive_meshes.h"

namespace bq {

mesh_lookup find_mesh(resolve_context& ctx, const nlohmann::json& ref) {
  mesh_lookup found;
  // Fills found and returns a copy of it, so a check can end the lookup in one return statement.
  auto fail = [&](std::string key, std::string message) {
    found.key = std::move(key);
    found.error = std::move(message);
    return found;
  };
  if (!ref.is_object())
    return fail("", R"(expected {"gltf": file, "node": name} or {"primitive": name}, got )" +
                        describe_json(ref));
  // Runs before the checks for missing keys, so a misspelt "nod" is reported by name instead of as
  // an absent "node".
  for (auto& [key, value] : ref.items())
    if (key != "gltf" && key != "node" && key != "primitive")
      return fail(key, "unknown key " + in_quotes(key));
  auto text = [&](const char* key, std::string& out) {
    auto error = read_value(ref[key], out);
    if (!error.empty()) fail(key, std::move(error));
    return error.empty();
  };
  std::string primitive, file, node;
  if (ref.contains("primitive")) {
    // Mixing the two forms is an error about the whole reference, so the key stays empty.
    if (ref.contains("gltf") || ref.contains("node"))
      return fail("", "a mesh is a glTF node or a primitive, not both");
    if (!text("primitive", primitive)) return found;
    found.mesh = ctx.store<primitive_meshes>().get(primitive);
    if (!found.mesh)
      return fail("primitive",
                  "unknown primitive " + in_quotes(primitive) + " (" + primitive_mesh_names + ")");
    return found;
  }
  if (!ref.contains("gltf") || !ref.contains("node"))
    return fail("", R"(a mesh needs "gltf" and "node", or "primitive")");
  if (!text("gltf", file) || !text("node", node)) return found;
  return ctx.store<gltf_library>().node_mesh(ctx, file, node);
}

}  // namespace bq

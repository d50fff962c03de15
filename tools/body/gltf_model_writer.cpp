/*
 * Turns a finished body model into a glTF JSON document and one binary buffer. The bin_builder
 * collects vertex and index data, and the numbers it hands back tie each mesh to its accessors.
 * Node numbers are worked out from counts before the nodes exist, so parents can name children
 * that come later, and the loops must push nodes in exactly that order. Positions, normals,
 * rotations and triangle winding are all mirrored together; changing one alone would turn surfaces
 * inside out or misplace parts. Both files are written only once everything is assembled in
 * memory.
 */
#include "tools/body/gltf_model_writer.h"

#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

namespace bq::body {
namespace {

using json = nlohmann::ordered_json;

// Codes that glTF shares with OpenGL for buffer targets and component types.
constexpr int array_buffer = 34962;
constexpr int element_array_buffer = 34963;
constexpr int float_type = 5126;
constexpr int ushort_type = 5123;
constexpr int uint_type = 5125;

vec3 to_gltf(vec3 v) { return {v.x, v.y, -v.z}; }

// The numbers returned are positions in views and accessors, so entries may only be appended,
// never removed or reordered.
class bin_builder {
 public:
  json views = json::array();
  json accessors = json::array();
  std::string bytes;

  // Appends raw data as a buffer view, four-byte aligned as glTF requires.
  int add_view(const void* data, size_t size, int target) {
    while (bytes.size() % 4) bytes.push_back('\0');
    // The offset is taken after the padding, while byteLength counts only real data: after a
    // 6-byte view at 0, the next one starts at 8.
    json v{{"buffer", 0}, {"byteOffset", bytes.size()}, {"byteLength", size}, {"target", target}};
    bytes.append(static_cast<const char*>(data), size);
    views.push_back(v);
    return int(views.size() - 1);
  }

  int add_vectors(const std::vector<vec3>& values, bool with_bounds) {
    std::vector<float> flat;
    flat.reserve(values.size() * 3);
    // Starting from the first converted vector keeps the origin out of the bounds of a mesh that
    // lies away from it; an empty list gives zeros.
    vec3 lo = values.empty() ? vec3{} : to_gltf(values[0]), hi = lo;
    for (vec3 v : values) {
      vec3 g = to_gltf(v);
      flat.insert(flat.end(), {g.x, g.y, g.z});
      // Bounds are taken after mirroring because negation swaps the ends: z from 1 to 3 becomes -3
      // to -1.
      lo = min(lo, g);
      hi = max(hi, g);
    }
    json a{{"bufferView", add_view(flat.data(), flat.size() * sizeof(float), array_buffer)},
           {"componentType", float_type},
           {"count", values.size()},
           {"type", "VEC3"}};
    // glTF demands min and max for POSITION accessors but not for normals.
    if (with_bounds) {
      a["min"] = {lo.x, lo.y, lo.z};
      a["max"] = {hi.x, hi.y, hi.z};
    }
    accessors.push_back(a);
    return int(accessors.size() - 1);
  }

  // Indices with each triangle's winding reversed, which the mirrored z needs.
  int add_indices(const std::vector<uint32_t>& indices, size_t vertex_count) {
    std::vector<uint32_t> flipped(indices.size());
    // The first corner stays and the other two swap, so 4, 5, 6 is written as 4, 6, 5.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
      flipped[t] = indices[t];
      flipped[t + 1] = indices[t + 2];
      flipped[t + 2] = indices[t + 1];
    }
    int view;
    int type;
    // With 65535 vertices the highest index is 65534, which fits 16 bits and avoids 65535, the
    // value glTF reserves for primitive restart.
    if (vertex_count <= 0xffff) {
      std::vector<uint16_t> small(flipped.begin(), flipped.end());
      view = add_view(small.data(), small.size() * sizeof(uint16_t), element_array_buffer);
      type = ushort_type;
    } else {
      view = add_view(flipped.data(), flipped.size() * sizeof(uint32_t), element_array_buffer);
      type = uint_type;
    }
    accessors.push_back({{"bufferView", view},
                         {"componentType", type},
                         {"count", indices.size()},
                         {"type", "SCALAR"}});
    return int(accessors.size() - 1);
  }
};

// Leaves out a translation or rotation equal to glTF's default, which keeps the file short without
// changing the placement.
json node_transform(json node, vec3 position, quat rotation) {
  vec3 t = to_gltf(position);
  if (!(t == vec3{})) node["translation"] = {t.x, t.y, t.z};
  // A rotation mirrored in z: (x, y, z, w) becomes (-x, -y, z, w).
  if (!(rotation == quat::identity()))
    node["rotation"] = {-rotation.x, -rotation.y, rotation.z, rotation.w};
  return node;
}

}  // namespace

bool write_gltf_model(const body_model& model, const std::filesystem::path& folder,
                      const std::string& stem, std::string& error) {
  const body_plan& plan = *model.plan;
  bin_builder bin;

  json materials = json::array();
  std::vector<std::string> material_names;
  // Gives a material's index, adding it on first use, so unused palette entries are not written.
  // The name must be in the plan's palette, because the lookup result is dereferenced at once.
  auto material_index = [&](const std::string& name) {
    for (size_t i = 0; i < material_names.size(); ++i)
      if (material_names[i] == name) return int(i);
    const material_plan& m = *plan.find_material(name);
    json mat{{"name", name},
             {"pbrMetallicRoughness",
              {{"baseColorFactor", {m.normal[0], m.normal[1], m.normal[2], m.normal[3]}},
               {"metallicFactor", 0.0},
               {"roughnessFactor", 0.6}}}};
    // glTF's default mode, OPAQUE, ignores alpha.
    if (m.normal[3] < 1) mat["alphaMode"] = "BLEND";
    materials.push_back(mat);
    material_names.push_back(name);
    return int(material_names.size() - 1);
  };

  json meshes = json::array();
  // Mesh i belongs to part i; the part nodes below rely on this.
  for (const built_part& p : model.parts) {
    json attributes{{"POSITION", bin.add_vectors(p.mesh.positions, true)},
                    {"NORMAL", bin.add_vectors(p.mesh.normals, false)}};
    json primitive{{"attributes", attributes},
                   {"indices", bin.add_indices(p.mesh.indices, p.mesh.positions.size())},
                   {"material", material_index(p.plan->material)},
                   {"mode", 4}};
    meshes.push_back({{"name", p.plan->name}, {"primitives", json::array({primitive})}});
  }

  // Nodes: the three roots, the groups, the sets, then the parts. The roots
  // hold their top groups and the parts that take no taps (the outlines), which may
  // hold more such parts.
  json nodes = json::array();
  // With 5 groups and 2 sets, groups take nodes 3 to 7, sets 8 and 9, and parts start at 10.
  const size_t first_group = 3, first_set = first_group + model.groups.size(),
               first_part = first_set + model.sets.size();
  for (int r = 0; r < 3; ++r) {
    json children = json::array();
    // The sex value doubles as the root's number, so plan.roots must follow the order of that
    // enum.
    for (size_t g = 0; g < model.groups.size(); ++g)
      if (model.groups[g].parent < 0 && int(model.groups[g].plan->sex) == r)
        children.push_back(first_group + g);
    for (size_t i = 0; i < model.parts.size(); ++i) {
      const part_plan& p = *model.parts[i].plan;
      // A glTF node may have only one parent, so parts of a set and parts held by another part are
      // left to the loops below.
      if (p.set.empty() && !selectable(p) && model.holder_of(i) < 0 && int(p.sex) == r)
        children.push_back(first_part + i);
    }
    json root{{"name", plan.roots[r]}};
    // glTF does not allow an empty children array, so the member is omitted.
    if (!children.empty()) root["children"] = children;
    nodes.push_back(root);
  }
  for (size_t g = 0; g < model.groups.size(); ++g) {
    const group_entry& group = model.groups[g];
    json children = json::array();
    for (size_t k : group.groups) children.push_back(first_group + k);
    for (size_t i : group.parts) children.push_back(first_part + i);
    json node{{"name", group.plan->name}};
    if (!children.empty()) node["children"] = children;
    nodes.push_back(node_transform(node, model.group_local_origin(g), quat::identity()));
  }
  for (const set_entry& set : model.sets) {
    json children = json::array();
    for (size_t i : set.parts) children.push_back(first_part + i);
    nodes.push_back(
        node_transform({{"name", set.plan->name}, {"children", children}}, set.plan->position, {}));
  }
  for (size_t i = 0; i < model.parts.size(); ++i) {
    const part_plan& p = *model.parts[i].plan;
    json node{{"name", p.name}, {"mesh", i}};
    json children = json::array();
    for (size_t k : model.held_by(i)) children.push_back(first_part + k);
    if (!children.empty()) node["children"] = children;
    nodes.push_back(node_transform(node, model.local_origin(i), p.rotation));
  }
  // Only nodes without a parent may be listed in a scene; groups and parts are reached through
  // their parents.
  json scene_nodes = {0, 1, 2};
  for (size_t s = 0; s < model.sets.size(); ++s) scene_nodes.push_back(first_set + s);

  const std::string bin_name = stem + ".bin";
  json doc{
      {"asset", {{"version", "2.0"}, {"generator", "Bellquist body generator"}}},
      {"scene", 0},
      {"scenes",
       json::array({{{"name", plan.model.empty() ? stem : plan.model}, {"nodes", scene_nodes}}})},
      {"nodes", nodes},
      {"meshes", meshes},
      {"materials", materials},
      {"accessors", bin.accessors},
      {"bufferViews", bin.views},
      {"buffers", json::array({{{"uri", bin_name}, {"byteLength", bin.bytes.size()}}})}};

  std::ofstream gltf(folder / (stem + ".gltf"), std::ios::binary);
  gltf << doc.dump(1) << '\n';
  std::ofstream data(folder / bin_name, std::ios::binary);
  data.write(bin.bytes.data(), std::streamsize(bin.bytes.size()));
  if (!gltf || !data) {
    error = "cannot write the model into " + folder.string();
    return false;
  }
  return true;
}

}  // namespace bq::body

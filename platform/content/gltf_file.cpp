/*
 * Reads a glTF file, text or binary, through tinygltf and turns its nodes, meshes and materials
 * into engine objects in a left-handed space. Opening parses the file into a model that later
 * calls read from; meshes and materials are converted on first request and cached, so nodes that
 * use the same one share it. Accessors are checked against their buffers before their bytes are
 * read, and each primitive is then appended to one growing mesh. Instantiation walks the node
 * hierarchy, creating, posing and, where there is a mesh, equipping a scene object per node.
 * Problems found after parsing go to the resolve_context with a pointer into the JSON, and the
 * affected part is left out.
 */
#include "platform/content/gltf_file.h"

#include <tiny_gltf.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/mat4.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"

namespace bq {

namespace {

constexpr int float_type = TINYGLTF_COMPONENT_TYPE_FLOAT;
constexpr int ubyte_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
constexpr int ushort_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
constexpr int uint_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;

// Images are not drawn from glTF; skipping them keeps a missing texture from failing a mesh.
bool skip_image(tinygltf::Image*, const int, std::string*, std::string*, int, int,
                const unsigned char*, int, void*) {
  // Returning true tells tinygltf the image loaded, so parsing carries on.
  return true;
}

// tinygltf's messages are newline-terminated lines.
std::string one_line(const std::string& text) {
  // Inner newlines become semicolons and trailing ones are dropped: "a\nb\n" turns into "a;b". A
  // message with nothing left becomes "unreadable", so the caller's error text is never cut short.
  std::string s;
  for (char c : text) s += c == '\n' ? ';' : c;
  while (!s.empty() && (s.back() == ';' || s.back() == ' ')) s.pop_back();
  return s.empty() ? "unreadable" : s;
}

// Bytes per component, or 0 for a type not listed here, such as double. view() rejects those types
// through its rule before the size is used as a divisor or a stride.
std::size_t component_size(int type) {
  switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case ubyte_type:
      return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case ushort_type:
      return 2;
    case TINYGLTF_COMPONENT_TYPE_INT:
    case uint_type:
    case float_type:
      return 4;
    default:
      return 0;
  }
}

// Components per element, or 0 for matrix types. Since every rule asks for at least one component,
// 0 fails the range check in view().
int component_count(int type) {
  switch (type) {
    case TINYGLTF_TYPE_SCALAR:
      return 1;
    case TINYGLTF_TYPE_VEC2:
      return 2;
    case TINYGLTF_TYPE_VEC3:
      return 3;
    case TINYGLTF_TYPE_VEC4:
      return 4;
    default:
      return 0;
  }
}

// What an attribute or index accessor may hold.
struct accessor_rule {
  // For optional attributes this is also the key looked up in the primitive, so it must match the
  // glTF attribute name exactly. Elsewhere it only names the accessor in messages.
  const char* what;
  int min_components, max_components;
  bool floats;      // float components
  bool normalized;  // normalized unsigned bytes and shorts
  bool integers;    // unsigned bytes, shorts and ints
};
constexpr accessor_rule position_rule{"POSITION", 3, 3, true, false, false};
constexpr accessor_rule normal_rule{"NORMAL", 3, 3, true, false, false};
constexpr accessor_rule uv_rule{"TEXCOORD_0", 2, 2, true, true, false};
constexpr accessor_rule color_rule{"COLOR_0", 3, 4, true, true, false};
constexpr accessor_rule index_rule{"indices", 1, 1, false, false, true};

// Elements of a checked accessor.
struct accessor_view {
  // Points into the model's buffer data without owning it, so a view is valid only while the model
  // is alive and its buffers are unchanged.
  const unsigned char* data = nullptr;
  // Stride is the distance in bytes from one element's start to the next, at least the size of an
  // element once view() has filled it in.
  std::size_t stride = 0, count = 0;
  int type = 0, components = 0;
  bool normalized = false;

  // Component c of element i as a float. With stride 16 and float components, element 2's
  // component 1 is read at byte 2 * 16 + 1 * 4 = 36. Neither i nor c is checked, so callers stay
  // below count and components.
  float component(std::size_t i, int c) const {
    const unsigned char* p = data + i * stride + static_cast<std::size_t>(c) * component_size(type);
    if (type == float_type) {
      float f;
      // Copied rather than read through a cast pointer, because nothing here guarantees that the
      // bytes are aligned for a float.
      std::memcpy(&f, p, sizeof f);
      return f;
    }
    float v = static_cast<float>(integer(p));
    // Normalized integers map their full range onto 0 to 1: a byte of 255 gives 1.0 and 51 gives
    // 0.2. The 65535 branch is right only for shorts, the one other normalized type the rules let
    // through.
    return !normalized ? v : type == ubyte_type ? v / 255.0f : v / 65535.0f;
  }
  uint32_t index(std::size_t i) const { return integer(data + i * stride); }
  vec3 vector3(std::size_t i) const {
    if (type == float_type) {
      vec3 v;
      // Takes all three components in one copy, which needs vec3 to be exactly three packed
      // floats.
      std::memcpy(&v, data + i * stride, sizeof v);
      return v;
    }
    return {component(i, 0), component(i, 1), component(i, 2)};
  }

 private:
  // Widens an unsigned value to 32 bits. Whatever is neither a byte nor a short is read as four
  // bytes, so a new integer type in the rules needs its own case here.
  uint32_t integer(const unsigned char* p) const {
    if (type == ubyte_type) return *p;
    if (type == ushort_type) {
      uint16_t v;
      std::memcpy(&v, p, sizeof v);
      return v;
    }
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
};

// The engine's left-handed space mirrors glTF's in z.
vec3 mirrored(vec3 v) { return {v.x, v.y, -v.z}; }

std::string out_of_range(const char* what, long index, std::size_t count) {
  return std::string(what) + " index " + std::to_string(index) + " is out of range (" +
         std::to_string(count) + " in the file)";
}

template <class List>
bool in_range(int index, const List& list) {
  // The sign is tested first because the cast would turn -1, which tinygltf uses for an absent
  // index, into a huge number.
  return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

}  // namespace

struct gltf_file::impl {
  // The file's name as reports and shown_name() give it, separate from the path that was opened.
  std::string shown;
  tinygltf::Model model;
  // Node indices by name; where several nodes share a name, the first in the file is kept.
  std::unordered_map<std::string, int> nodes_by_name;
  // An empty optional means not tried yet, while one holding null means conversion failed. The
  // difference keeps a bad mesh from being converted and reported again for each node that uses
  // it.
  std::vector<std::optional<std::shared_ptr<const mesh>>> meshes;  // converted on first use
  std::vector<std::optional<std::shared_ptr<material>>> materials;

  void report(resolve_context& ctx, std::string pointer, std::string message) const {
    ctx.report({shown, std::move(pointer), std::move(message)});
  }

  bool view(int index, const accessor_rule& rule, const std::string& used_at, accessor_view& out,
            resolve_context& ctx) const;
  bool add_primitive(const tinygltf::Primitive& p, const std::string& at, mesh& out,
                     resolve_context& ctx) const;
  std::shared_ptr<const mesh> convert_mesh(int index, resolve_context& ctx) const;
  std::shared_ptr<material> material_at(int index, const std::string& used_at,
                                        resolve_context& ctx);
  void pose(int node, bq::transform& t, resolve_context& ctx) const;
};

// Checks accessor, buffer view and buffer in that order, since each step indexes with what the one
// before it found. On failure it reports one problem, returns false and leaves out untouched; on
// success every element of the view lies inside its buffer.
bool gltf_file::impl::view(int index, const accessor_rule& rule, const std::string& used_at,
                           accessor_view& out, resolve_context& ctx) const {
  if (!in_range(index, model.accessors)) {
    report(ctx, used_at, out_of_range("accessor", index, model.accessors.size()));
    return false;
  }
  const auto& a = model.accessors[static_cast<std::size_t>(index)];
  std::string at = pointer_to("/accessors", static_cast<std::size_t>(index));
  if (a.sparse.isSparse) {
    report(ctx, at + "/sparse", "sparse accessors are not supported");
    return false;
  }
  int n = component_count(a.type);
  if (n < rule.min_components || n > rule.max_components) {
    report(ctx, at + "/type",
           std::string(rule.what) + " needs " + std::to_string(rule.min_components) + " to " +
               std::to_string(rule.max_components) + " components per element");
    return false;
  }
  int t = a.componentType;
  bool small_unsigned = t == ubyte_type || t == ushort_type;
  // Floats pass whether or not they are flagged as normalized. Bytes and shorts pass as fractions
  // only when normalized and as indices only when not, and 32-bit integers pass only as indices.
  bool allowed = (rule.floats && t == float_type) ||
                 (rule.normalized && a.normalized && small_unsigned) ||
                 (rule.integers && !a.normalized && (small_unsigned || t == uint_type));
  if (!allowed) {
    report(ctx, at + "/componentType",
           std::string(rule.what) + " cannot use component type " + std::to_string(t) +
               (a.normalized ? " (normalized)" : ""));
    return false;
  }
  // Without a buffer view every element would be zero: nothing a mesh can use.
  if (a.bufferView < 0) {
    report(ctx, at, "an accessor needs a buffer view");
    return false;
  }
  if (!in_range(a.bufferView, model.bufferViews)) {
    report(ctx, at + "/bufferView",
           out_of_range("buffer view", a.bufferView, model.bufferViews.size()));
    return false;
  }
  const auto& v = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
  std::string view_at = pointer_to("/bufferViews", static_cast<std::size_t>(a.bufferView));
  if (!in_range(v.buffer, model.buffers)) {
    report(ctx, view_at + "/buffer", out_of_range("buffer", v.buffer, model.buffers.size()));
    return false;
  }
  const auto& data = model.buffers[static_cast<std::size_t>(v.buffer)].data;
  // The length is compared with what remains after the offset, because adding offset and length
  // could wrap around. The first test keeps that subtraction from going below zero.
  if (v.byteOffset > data.size() || v.byteLength > data.size() - v.byteOffset) {
    report(ctx, view_at,
           "bytes " + std::to_string(v.byteOffset) + " + " + std::to_string(v.byteLength) +
               " run past the end of buffer " + std::to_string(v.buffer) + " (" +
               std::to_string(data.size()) + " bytes)");
    return false;
  }
  std::size_t element = static_cast<std::size_t>(n) * component_size(t);
  // A byteStride of 0 means tightly packed elements. The element size is never 0 here, as the
  // component count and type have passed the rule, so the division below has a nonzero divisor.
  std::size_t stride = v.byteStride ? v.byteStride : element;
  if (stride < element) {
    report(ctx, view_at + "/byteStride",
           "stride " + std::to_string(stride) + " is shorter than an element (" +
               std::to_string(element) + " bytes)");
    return false;
  }
  // Compared by division so that hostile counts cannot overflow.
  if (a.count > 0 && (a.byteOffset > v.byteLength || element > v.byteLength - a.byteOffset ||
                      a.count - 1 > (v.byteLength - a.byteOffset - element) / stride)) {
    report(ctx, at,
           std::to_string(a.count) + " elements from byte " + std::to_string(a.byteOffset) +
               " do not fit in buffer view " + std::to_string(a.bufferView) + " (" +
               std::to_string(v.byteLength) + " bytes)");
    return false;
  }
  // The last element need not be followed by a full stride. With 12-byte elements, stride 16 and
  // 44 bytes, (44 - 12) / 16 = 2 allows a count of 3, the last element filling bytes 32 to 43.
  out = {data.data() + v.byteOffset + a.byteOffset, stride, a.count, t, n, a.normalized};
  return true;
}

// Appends one primitive to out as a submesh. All checks come before the first change to out, so a
// primitive that fails leaves the mesh as it was.
bool gltf_file::impl::add_primitive(const tinygltf::Primitive& p, const std::string& at, mesh& out,
                                    resolve_context& ctx) const {
  // tinygltf leaves the mode at -1 when the file gives none, and glTF's default is triangles.
  if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES) {
    report(ctx, at + "/mode",
           "only triangle lists are supported, not mode " + std::to_string(p.mode));
    return false;
  }
  std::string attrs = at + "/attributes";
  auto pos_it = p.attributes.find("POSITION");
  if (pos_it == p.attributes.end()) {
    report(ctx, attrs, "a primitive needs POSITION");
    return false;
  }
  accessor_view pos, normals, uvs, colors, indices;
  if (!view(pos_it->second, position_rule, attrs + "/POSITION", pos, ctx)) return false;
  // An optional attribute: absent, or present with one element per position.
  auto optional = [&](const accessor_rule& rule, accessor_view& v, bool& present) {
    // Returns true for an absent attribute, with present false and v left empty; false means a
    // problem was reported. POSITION must already be viewed, because its count is what the others
    // are compared with.
    auto it = p.attributes.find(rule.what);
    present = it != p.attributes.end();
    if (!present) return true;
    std::string used_at = pointer_to(attrs, rule.what);
    if (!view(it->second, rule, used_at, v, ctx)) return false;
    if (v.count == pos.count) return true;
    report(ctx, used_at,
           std::string(rule.what) + " has " + std::to_string(v.count) + " elements, POSITION " +
               std::to_string(pos.count));
    return false;
  };
  bool has_normals, has_uvs, has_colors;
  if (!optional(normal_rule, normals, has_normals) || !optional(uv_rule, uvs, has_uvs) ||
      !optional(color_rule, colors, has_colors))
    return false;
  // A negative index means the primitive has no index list; its positions are then taken three at
  // a time, in order.
  bool indexed = p.indices >= 0;
  if (indexed && !view(p.indices, index_rule, at + "/indices", indices, ctx)) return false;
  std::size_t index_count = indexed ? indices.count : pos.count;
  if (index_count % 3 != 0) {
    report(ctx, indexed ? at + "/indices" : attrs + "/POSITION",
           std::to_string(index_count) + " vertices do not make whole triangles");
    return false;
  }
  std::size_t base = out.positions.size();
  // Keeps vertex numbers and index offsets within 32 bits, so the casts further down lose nothing.
  // The subtraction cannot wrap, because this same check has held base to the limit for every
  // earlier primitive.
  if (pos.count > UINT32_MAX - base || out.indices.size() + index_count > UINT32_MAX) {
    report(ctx, at, "too many vertices for one mesh");
    return false;
  }
  // Corners are numbered within this primitive and checked against its own vertex count; base is
  // added only when they are stored in the mesh.
  std::vector<uint32_t> corners(index_count);
  for (std::size_t i = 0; i < index_count; ++i) {
    corners[i] = indexed ? indices.index(i) : static_cast<uint32_t>(i);
    if (corners[i] >= pos.count) {
      report(ctx, at + "/indices",
             "index " + std::to_string(corners[i]) + " is out of range (" +
                 std::to_string(pos.count) + " vertices)");
      return false;
    }
  }

  out.positions.reserve(base + pos.count);
  for (std::size_t i = 0; i < pos.count; ++i) out.positions.push_back(mirrored(pos.vector3(i)));
  // Attributes that earlier primitives lacked are padded so every list stays one per position.
  if (has_normals) {
    // The list is never longer than base here, so this only grows it. If the first primitive had 4
    // vertices and no normals, 4 default entries go in before this primitive's own.
    out.normals.resize(base);
    out.normals.reserve(base + pos.count);
    for (std::size_t i = 0; i < pos.count; ++i) out.normals.push_back(mirrored(normals.vector3(i)));
  }
  if (has_uvs) {
    out.uvs.resize(base);
    out.uvs.reserve(base + pos.count);
    for (std::size_t i = 0; i < pos.count; ++i)
      out.uvs.push_back({uvs.component(i, 0), uvs.component(i, 1)});
  }
  if (has_colors) {
    // White fills in for vertices without colours, and a three-component colour gets alpha 1.
    out.colors.resize(base, color::white());
    for (std::size_t i = 0; i < pos.count; ++i)
      out.colors.push_back({colors.component(i, 0), colors.component(i, 1), colors.component(i, 2),
                            colors.components == 4 ? colors.component(i, 3) : 1.0f});
  }
  // Taken before the insertion below, so it marks where this primitive's indices start in the
  // shared list.
  auto first = static_cast<uint32_t>(out.indices.size());
  auto b = static_cast<uint32_t>(base);
  out.indices.reserve(first + index_count);
  // Mirroring turns the winding around; swapping two corners turns it back.
  for (std::size_t i = 0; i < index_count; i += 3)
    out.indices.insert(out.indices.end(), {b + corners[i], b + corners[i + 2], b + corners[i + 1]});
  // With base 4, corners 0, 1, 2 have been stored as 4, 6, 5. The submesh counts indices rather
  // than triangles.
  out.submeshes.push_back({first, static_cast<uint32_t>(index_count)});
  return true;
}

// Builds one mesh from all primitives of a glTF mesh, or returns null if any of them fails, so a
// partly converted mesh never gets out. The index must already be in range; node_mesh() sees to
// that.
std::shared_ptr<const mesh> gltf_file::impl::convert_mesh(int index, resolve_context& ctx) const {
  const auto& gm = model.meshes[static_cast<std::size_t>(index)];
  std::string at = pointer_to("/meshes", static_cast<std::size_t>(index));
  if (gm.primitives.empty()) {
    report(ctx, at + "/primitives", "a mesh needs at least one primitive");
    return nullptr;
  }
  auto out = std::make_shared<mesh>();
  out->name = gm.name.empty() ? "mesh " + std::to_string(index) : gm.name;
  for (std::size_t p = 0; p < gm.primitives.size(); ++p)
    if (!add_primitive(gm.primitives[p], pointer_to(at + "/primitives", p), *out, ctx))
      return nullptr;
  std::size_t n = out->positions.size();
  // Pads for later primitives that lacked an attribute earlier ones had. With uvs on a first
  // primitive of 4 vertices and none on a second of 3, the list grows from 4 to 7. A list no
  // primitive filled stays empty.
  if (!out->normals.empty()) out->normals.resize(n);
  if (!out->uvs.empty()) out->uvs.resize(n);
  if (!out->colors.empty()) out->colors.resize(n, color::white());
  // A single submesh would only span the whole index list, so a mesh with one primitive is stored
  // without any.
  if (out->submeshes.size() == 1) out->submeshes.clear();
  return out;
}

std::shared_ptr<material> gltf_file::impl::material_at(int index, const std::string& used_at,
                                                       resolve_context& ctx) {
  // A negative index means the primitive names no material, which is not an error.
  if (index < 0) return nullptr;
  if (!in_range(index, model.materials)) {
    report(ctx, used_at, out_of_range("material", index, model.materials.size()));
    return nullptr;
  }
  // Nodes using the same material get the same object, so a change made through one shows on all.
  // A bad index has no slot and is therefore reported on every call.
  auto& slot = materials[static_cast<std::size_t>(index)];
  if (!slot) {
    const auto& gm = model.materials[static_cast<std::size_t>(index)];
    auto m = std::make_shared<material>();
    m->name = gm.name.empty() ? "material " + std::to_string(index) : gm.name;
    m->shader = shader_kind::lit;
    const auto& f = gm.pbrMetallicRoughness.baseColorFactor;
    // Without exactly four numbers the engine material keeps its default colour.
    if (f.size() == 4)
      m->color = {static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]),
                  static_cast<float>(f[3])};
    slot = std::move(m);
  }
  return *slot;
}

// Sets the local position, rotation and scale from the node's matrix or, failing that, from its
// separate properties. Whatever the node leaves out, or gives in the wrong length, stays as the
// transform had it.
void gltf_file::impl::pose(int node, bq::transform& t, resolve_context& ctx) const {
  const auto& n = model.nodes[static_cast<std::size_t>(node)];
  std::string at = pointer_to("/nodes", static_cast<std::size_t>(node));
  auto sized = [&](const std::vector<double>& v, const char* key, std::size_t want) {
    // True only for a property of the right length. An empty one means the node does not have it
    // and passes without a report.
    if (v.empty() || v.size() == want) return !v.empty();
    report(ctx, pointer_to(at, key),
           "expected " + std::to_string(want) + " numbers, got " + std::to_string(v.size()));
    return false;
  };
  auto f = [](double d) { return static_cast<float>(d); };
  if (sized(n.matrix, "matrix", 16)) {
    mat4 m;
    // glTF stores matrices column by column, so numbers 12 to 14 are the translation, read below
    // as column 3. The copy keeps that order and relies on mat4 using it too.
    for (int k = 0; k < 16; ++k) m.m[k] = f(n.matrix[static_cast<std::size_t>(k)]);
    // Mirroring z on both sides flips the entries in row 2 or column 2, but not both.
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
        if ((r == 2) != (c == 2)) m.at(r, c) = -m.at(r, c);
    // The first three columns are the images of the axes: their lengths give the scale and their
    // directions the rotation.
    vec3 cx{m.at(0, 0), m.at(1, 0), m.at(2, 0)}, cy{m.at(0, 1), m.at(1, 1), m.at(2, 1)},
        cz{m.at(0, 2), m.at(1, 2), m.at(2, 2)};
    vec3 s{cx.length(), cy.length(), cz.length()};
    // A negative triple product means the axes are mirrored, which no rotation can express. The
    // rotation is built from y and z alone, so a negative x scale restores the mirror without
    // disturbing it.
    if (dot(cross(cx, cy), cz) < 0) s.x = -s.x;  // a mirroring matrix keeps its mirror in x
    t.set_local_position({m.at(0, 3), m.at(1, 3), m.at(2, 3)});
    // A zero-length y or z column has no direction to divide out, so the rotation is then left
    // alone.
    if (s.y != 0 && s.z != 0) t.set_local_rotation(quat::look_rotation(cz / s.z, cy / s.y));
    t.set_local_scale(s);
    return;
  }
  if (sized(n.translation, "translation", 3))
    t.set_local_position(mirrored({f(n.translation[0]), f(n.translation[1]), f(n.translation[2])}));
  if (sized(n.rotation, "rotation", 4)) {
    // Mirroring z reverses the sense of turns about x and y but not about z, hence the two negated
    // components.
    quat q{-f(n.rotation[0]), -f(n.rotation[1]), f(n.rotation[2]), f(n.rotation[3])};
    // A quaternion of nearly zero length describes no rotation and is ignored.
    if (dot(q, q) > 1e-12f) t.set_local_rotation(q);
  }
  // Scale needs no mirroring: its z entry would be negated twice and come out the same.
  if (sized(n.scale, "scale", 3)) t.set_local_scale({f(n.scale[0]), f(n.scale[1]), f(n.scale[2])});
}

gltf_file::gltf_file(std::unique_ptr<impl> i) : impl_(std::move(i)) {}
// Defined here, where impl is complete, because destroying the unique_ptr to it needs the full
// type.
gltf_file::~gltf_file() = default;

// Returns null and sets error if the file cannot be read or parsed; on success error is not
// touched. Indices inside the model are not all checked here but where they are used.
std::unique_ptr<gltf_file> gltf_file::open(const std::filesystem::path& file, std::string shown,
                                           std::string& error) {
  std::error_code ec;
  std::ifstream in;
  // The error code overload reports a missing or unreadable path as false instead of throwing.
  if (std::filesystem::is_regular_file(file, ec)) in.open(file, std::ios::binary);
  if (!in.is_open()) {
    error = "cannot be opened";
    return nullptr;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  auto i = std::make_unique<impl>();
  i->shown = std::move(shown);
  std::string err, warn;
  bool ok = false;
  // tinygltf takes the length as an unsigned int, so a larger file has to be refused before the
  // cast.
  if (bytes.size() < UINT_MAX) {
    tinygltf::TinyGLTF reader;
    reader.SetImageLoader(skip_image, nullptr);
    auto size = static_cast<unsigned>(bytes.size());
    // Relative buffer files named in the glTF are looked up from this directory.
    std::string base = file.parent_path().string();
    try {
      // Binary glTF starts with these four bytes; the content decides the format, whatever the
      // file's extension.
      if (size >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0)
        ok = reader.LoadBinaryFromMemory(&i->model, &err, &warn, bytes.data(), size, base);
      else
        ok = reader.LoadASCIIFromString(&i->model, &err, &warn,
                                        reinterpret_cast<const char*>(bytes.data()), size, base);
    } catch (const std::exception& e) {
      ok = false;
      err = e.what();
    }
  } else {
    err = "the file is too large";
  }
  if (!ok) {
    error = "is malformed: " + one_line(err);
    return nullptr;
  }
  for (std::size_t n = 0; n < i->model.nodes.size(); ++n)
    i->nodes_by_name.try_emplace(i->model.nodes[n].name, static_cast<int>(n));
  // One empty slot per mesh and material. The lists must stay as long as the model's, since a
  // model index checked against the model is used directly on them.
  i->meshes.resize(i->model.meshes.size());
  i->materials.resize(i->model.materials.size());
  return std::unique_ptr<gltf_file>(new gltf_file(std::move(i)));
}

const std::string& gltf_file::shown_name() const { return impl_->shown; }

int gltf_file::find_node(std::string_view name) const {
  auto it = impl_->nodes_by_name.find(std::string(name));
  return it == impl_->nodes_by_name.end() ? -1 : it->second;
}

// True if the node exists and names a mesh, even one whose index is out of range; node_mesh()
// checks and reports that.
bool gltf_file::has_mesh(int node) const {
  return in_range(node, impl_->model.nodes) &&
         impl_->model.nodes[static_cast<std::size_t>(node)].mesh >= 0;
}

std::shared_ptr<const mesh> gltf_file::node_mesh(int node, resolve_context& ctx) {
  if (!has_mesh(node)) return nullptr;
  auto& m = *impl_;
  int index = m.model.nodes[static_cast<std::size_t>(node)].mesh;
  if (!in_range(index, m.model.meshes)) {
    m.report(ctx, pointer_to(pointer_to("/nodes", static_cast<std::size_t>(node)), "mesh"),
             out_of_range("mesh", index, m.model.meshes.size()));
    return nullptr;
  }
  auto& slot = m.meshes[static_cast<std::size_t>(index)];
  if (!slot) slot = m.convert_mesh(index, ctx);
  return *slot;
}

// The material of the mesh's first primitive, which serves for the whole mesh. Null if there is
// none.
std::shared_ptr<material> gltf_file::node_material(int node, resolve_context& ctx) {
  if (!has_mesh(node)) return nullptr;
  auto& m = *impl_;
  int index = m.model.nodes[static_cast<std::size_t>(node)].mesh;
  // Silent because node_mesh() reports the same index, and instantiate() calls that first.
  if (!in_range(index, m.model.meshes)) return nullptr;
  const auto& prims = m.model.meshes[static_cast<std::size_t>(index)].primitives;
  if (prims.empty()) return nullptr;
  std::string at =
      pointer_to("/meshes", static_cast<std::size_t>(index)) + "/primitives/0/material";
  return m.material_at(prims[0].material, at, ctx);
}

// Creates the file's node hierarchy under parent. A bad node reference is reported and skipped
// with everything below it, while the rest is still built.
void gltf_file::instantiate(scene_object& parent, resolve_context& ctx) {
  auto& m = *impl_;
  const auto& nodes = m.model.nodes;
  // Roots: the default scene's (the first scene when none is named), else every node no node lists
  // as a child.
  std::vector<std::pair<int, std::string>> roots;
  int s = m.model.defaultScene >= 0 ? m.model.defaultScene : (m.model.scenes.empty() ? -1 : 0);
  if (s >= 0 && !in_range(s, m.model.scenes)) {
    m.report(ctx, "/scene", out_of_range("scene", s, m.model.scenes.size()));
    return;
  }
  if (s >= 0) {
    std::string at = pointer_to("/scenes", static_cast<std::size_t>(s)) + "/nodes";
    const auto& list = m.model.scenes[static_cast<std::size_t>(s)].nodes;
    for (std::size_t k = 0; k < list.size(); ++k) roots.emplace_back(list[k], pointer_to(at, k));
  } else {
    // Marks every node listed as a child, so the unmarked ones are roots. Their empty pointers are
    // never shown: such a node is in range and reached only once, so neither report below can
    // apply to it.
    std::vector<char> is_child(nodes.size());
    for (const auto& n : nodes)
      for (int c : n.children)
        if (in_range(c, nodes)) is_child[static_cast<std::size_t>(c)] = 1;
    for (std::size_t n = 0; n < nodes.size(); ++n)
      if (!is_child[n]) roots.emplace_back(static_cast<int>(n), std::string());
  }

  // Depth first with an explicit stack, so that a hostile depth cannot exhaust the call stack.
  struct pending {
    int node;
    // Held until the children are popped, so objects already created must stay at their addresses
    // while more are added to the scene.
    scene_object* parent;
    std::string used_at;
  };
  std::vector<pending> stack;
  for (auto it = roots.rbegin(); it != roots.rend(); ++it)
    stack.push_back({it->first, &parent, it->second});
  // Marks nodes already created. If node 0 lists 1 and node 1 lists 0, the second visit to 0 is
  // reported and dropped, which is what ends the walk on a cycle. A node with two parents stays
  // under the first one reached.
  std::vector<char> placed(nodes.size());
  auto& target = parent.owner_scene();
  while (!stack.empty()) {
    // Moved out before the pop, as the entry is still needed while its children are pushed onto
    // the same stack.
    pending p = std::move(stack.back());
    stack.pop_back();
    if (!in_range(p.node, nodes)) {
      m.report(ctx, p.used_at, out_of_range("node", p.node, nodes.size()));
      continue;
    }
    auto i = static_cast<std::size_t>(p.node);
    if (placed[i]) {
      m.report(ctx, p.used_at, "node " + std::to_string(p.node) + " is already in the hierarchy");
      continue;
    }
    placed[i] = 1;
    const auto& n = nodes[i];
    auto& o = target.create(n.name.empty() ? "node " + std::to_string(p.node) : n.name, p.parent);
    m.pose(p.node, o.transform(), ctx);
    if (auto shape = node_mesh(p.node, ctx)) {
      auto* r = o.add_component<mesh_renderer>();
      r->mesh = std::move(shape);
      r->set_shared_material(node_material(p.node, ctx));
    }
    // Children are pushed last to first, as the roots were, so they are popped and created in file
    // order. The test before the decrement also copes with an empty list, where the unsigned k
    // starts at 0.
    std::string at = pointer_to("/nodes", i) + "/children";
    for (std::size_t k = n.children.size(); k-- > 0;)
      stack.push_back({n.children[k], &o, pointer_to(at, k)});
  }
}

}  // namespace bq

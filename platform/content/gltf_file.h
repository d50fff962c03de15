// One parsed glTF 2.0 file as scenes use it: node lookups by name, node meshes
// converted to engine meshes, base-colour materials and the default scene's
// node hierarchy. Everything is converted once and then shared.
//
// glTF is right-handed and the engine left-handed, both y up: conversion mirrors
// z. Positions and normals get z negated, each triangle's winding is reversed
// so front faces stay front faces, node translations get z negated and node
// rotations (x, y, z, w) become (-x, -y, z, w); node matrices are mirrored the
// same way and split into position, rotation and scale. UVs are kept as they are.
//
// Nothing in the file is trusted: indices, accessors and buffer views are
// checked against what they point into, and problems are reported to the
// resolve_context with the glTF file's name and a pointer into its JSON.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/content/resolve_context.h"
#include "platform/geometry/mesh.h"
#include "platform/render/material.h"

namespace bq {

class scene_object;

class gltf_file {
 public:
  // Reads and parses a .gltf (embedded or external buffers) or .glb file.
  // On failure returns nullptr and sets error to what is wrong with the file
  // ("cannot be opened", "is malformed: ..."); `shown` is how errors name it.
  static std::unique_ptr<gltf_file> open(const std::filesystem::path& file, std::string shown,
                                         std::string& error);
  ~gltf_file();

  const std::string& shown_name() const;
  // The first node of that name, or -1.
  int find_node(std::string_view name) const;
  bool has_mesh(int node) const;
  // The node's mesh, every primitive one submesh; nullptr when it has none or it
  // is broken (reported once).
  std::shared_ptr<const mesh> node_mesh(int node, resolve_context& ctx);
  // A lit material of the base colour of the node's first primitive, or nullptr.
  std::shared_ptr<material> node_material(int node, resolve_context& ctx);
  // Creates the default scene's nodes below parent: named after the nodes, with
  // their transforms, and a mesh_renderer on each node that has a mesh.
  void instantiate(scene_object& parent, resolve_context& ctx);

 private:
  struct impl;
  explicit gltf_file(std::unique_ptr<impl> i);
  std::unique_ptr<impl> impl_;
};

}  // namespace bq

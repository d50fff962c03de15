// Writes the body model as glTF 2.0: a .gltf file (JSON) and its .bin buffer.
// Roots, then one node per group below its root or its parent group, one node
// per set beside the roots, then one node per part with its mesh; one material
// per palette colour in use. The model is kept in the
// engine's left-handed coordinates, so z is mirrored into glTF's right-handed
// convention here (and back again by the engine's loader). The output depends
// on nothing but the model: the same model gives the same bytes.
#pragma once

#include <filesystem>
#include <string>

#include "tools/body/body_model.h"

namespace bq::body {

// Writes <folder>/<stem>.gltf and <folder>/<stem>.bin; false with error set
// when a file cannot be written.
bool write_gltf_model(const body_model& model, const std::filesystem::path& folder,
                      const std::string& stem, std::string& error);

}  // namespace bq::body

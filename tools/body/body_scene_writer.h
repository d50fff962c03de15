// Writes the body scene beside the model: a scene file (docs/content-format.md)
// with everything of the body that the model scene shows, pulled in there by an
// include. The roots hold the group objects, each listing its members for the
// layers and carrying the group's view; the groups hold the selectable parts,
// which start from the including scene's "part" template and add their
// description, their two materials, their group and their close-up view. The
// outlines are plain meshes. Beside the roots: the orbit pivot, the prepared
// whole-body and stomach views, and the sets (cross sections, teeth,
// vertebrae), hidden, each with its explorer. Materials: each part's normal and
// faded look, the selection and the hidden look. The same model gives the same bytes.
#pragma once

#include <filesystem>
#include <string>

#include "tools/body/body_model.h"

namespace bq::body {

// Writes <folder>/<stem>_scene.json for the model written as <stem>.gltf; false
// with error set when the plan lacks what the scene needs or the file cannot be written.
bool write_body_scene(const body_model& model, const std::filesystem::path& folder,
                      const std::string& stem, std::string& error);

}  // namespace bq::body

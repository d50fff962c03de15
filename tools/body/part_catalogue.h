// Writes the part catalogue beside the model: per part its name, system,
// group, set, sex, glTF node and its place (engine coordinates), whether it takes taps, both
// material colours, its triangle count, its prepared close-up view and its description; per group
// its parent and all its members; per set its explorer and parts; per body view its part and
// triangle totals.
#pragma once

#include <filesystem>
#include <string>

#include "tools/body/body_model.h"

namespace bq::body {

// Writes <folder>/<stem>_parts.json for the model written as <stem>.gltf.
bool write_part_catalogue(const body_model& model, const std::filesystem::path& folder,
                          const std::string& stem, std::string& error);

}  // namespace bq::body

// Writes the screen labels beside the body scene: a scene file
// (docs/content-format.md) holding one hidden label set per lettering colour,
// for the model scene's canvas to include. Each label names a major part: a
// world_anchor pins its text to the part's centre and a screen offset moves it
// outward, on the side the plan gives, clear of the part and the centre line
// as the whole-body view shows them; a leader_line draws a dot on the centre
// and a line to the text. Texts on one side keep the plan's least spacing from
// top to bottom, so at the whole-body view they do not run into one another;
// closer in, the parts spread while the texts stay beside their dots. The same model gives the
// same bytes.
#pragma once

#include <filesystem>
#include <string>

#include "tools/body/body_model.h"

namespace bq::body {

// Writes <folder>/<stem>_labels.json; false with error set when a label names
// no part of the body or the file cannot be written.
bool write_body_labels(const body_model& model, const std::filesystem::path& folder,
                       const std::string& stem, std::string& error);

}  // namespace bq::body

// Turns one part of the plan into its mesh, in the part's own coordinates:
// the surface of its distance-field solid, on a grid sized by the part's
// bounds, together with its swept tubes.
#pragma once

#include "tools/body/body_plan.h"
#include "tools/body/tri_mesh.h"

namespace bq::body {

// The grid cell side a part is sampled with: its own, or its longest side
// divided by the cells across, within the detail's limits.
float part_cell(const part_plan& part, const detail_plan& detail);

tri_mesh build_part_mesh(const part_plan& part, const detail_plan& detail);

}  // namespace bq::body

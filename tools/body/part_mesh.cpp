/*
 * Meshes a part by extracting its solid's surface on a grid and appending its swept tubes.
 */
#include "tools/body/part_mesh.h"

#include <algorithm>

#include "tools/body/surface_nets.h"

namespace bq::body {

// A cell size set on the part wins and is not clamped; a solid without bounds gets the coarsest
// cell.
float part_cell(const part_plan& part, const detail_plan& detail) {
  if (part.cell > 0) return part.cell;
  vec3 lo, hi;
  if (!part.solid.bounds(lo, hi)) return detail.max_cell;
  vec3 span = hi - lo;
  float longest = std::max({span.x, span.y, span.z});
  // A longest side of 0.3 over 60 cells gives 0.005 before clamping.
  return std::clamp(longest / detail.cells_across, detail.min_cell, detail.max_cell);
}

tri_mesh build_part_mesh(const part_plan& part, const detail_plan& detail) {
  tri_mesh out = extract_surface(part.solid, part_cell(part, detail));
  for (const tube& t : part.tubes) out.append(sweep_tube(t));
  return out;
}

}  // namespace bq::body

// Extracts the zero surface of a signed distance field on a regular grid by
// surface nets: one vertex per grid cell the surface crosses, placed at the
// mean of the edge crossings and pulled onto the surface along the gradient,
// one quad per crossed grid edge. Normals come from the field's gradient, so
// they are smooth across the whole surface. A closed solid gives a closed mesh.
#pragma once

#include "tools/body/sdf_shape.h"
#include "tools/body/tri_mesh.h"

namespace bq::body {

// Samples the shape on a grid of cubic cells of side `cell` covering its bounds
// plus a margin, and returns the surface; empty for an empty shape.
tri_mesh extract_surface(const sdf_shape& shape, float cell);

}  // namespace bq::body

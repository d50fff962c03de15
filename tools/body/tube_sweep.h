// Tubes swept along smooth curves: a Catmull-Rom curve through control points,
// framed by parallel transport so the tube never twists, with a circular
// profile whose radius follows the control points' radii and rounded caps at
// both ends. Vessels, bowel, ureters, ribs and long-bone shafts are made so.
#pragma once

#include <vector>

#include "tools/body/tri_mesh.h"

namespace bq::body {

struct tube {
  std::vector<vec3> points;  // at least two
  std::vector<float> radii;  // one per point, or a single radius for all
  int sides = 16;            // vertices around the profile
  int samples_per_span = 8;  // curve samples between two control points
};

// Point and tangent of the Catmull-Rom curve through the points at t in
// [0, points - 1]; the ends are extended by mirroring their neighbours.
vec3 curve_point(const std::vector<vec3>& points, float t);
vec3 curve_tangent(const std::vector<vec3>& points, float t);

// The closed surface of the tube; empty with fewer than two points.
tri_mesh sweep_tube(const tube& t);

}  // namespace bq::body

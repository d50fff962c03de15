// The body model as built from its plan: one mesh per part, plus the order of
// the groups each root holds. Built on several threads, yet the same plan
// always gives the same model, since each part is built on its own.
#pragma once

#include <string>
#include <vector>

#include "tools/body/body_plan.h"
#include "tools/body/close_up_view.h"
#include "tools/body/tri_mesh.h"

namespace bq::body {

struct built_part {
  const part_plan* plan = nullptr;
  tri_mesh mesh;
  box3 bounds;  // of the mesh, in the part's own coordinates
};

struct group_entry {
  std::string name;
  std::string system;
  body::sex sex = sex::both;
  std::vector<size_t> parts;  // indices into body_model::parts, in plan order
};

struct body_model {
  const body_plan* plan = nullptr;
  std::vector<built_part> parts;
  std::vector<group_entry> groups;  // in order of first appearance in the plan

  // Triangles drawn when the body of that sex is shown: the shared parts and its own.
  size_t view_triangles(body::sex s) const;
  size_t view_parts(body::sex s) const;
};

body_model build_body_model(const body_plan& plan, unsigned threads);

}  // namespace bq::body

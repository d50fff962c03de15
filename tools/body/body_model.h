// The body model as built from its plan: one mesh per part, placed as a node,
// the group tree each root holds and the sets shown apart from the body. Built
// on several threads, yet the same plan always gives the same model, since
// each part is built on its own.
#pragma once

#include <string>
#include <vector>

#include "tools/body/body_plan.h"
#include "tools/body/close_up_view.h"
#include "tools/body/tri_mesh.h"

namespace bq::body {

struct built_part {
  const part_plan* plan = nullptr;
  tri_mesh mesh;  // in the node's own coordinates
  box3 bounds;    // of the mesh, in the node's own coordinates
  vec3 origin;  // the node's place in the body: the plan's, or the mesh's centre when it gives none
  box3 placed;  // the mesh's box in the body
};

struct group_entry {
  const group_plan* plan = nullptr;
  int parent = -1;             // index into body_model::groups; -1 under the root
  int listed_in = -1;          // the shared group that also lists its parts, or -1
  std::vector<size_t> parts;   // the group's own parts, indices into body_model::parts
  std::vector<size_t> groups;  // the groups inside it
  // Its own parts, those of the groups inside and of the groups listed in it, in plan order.
  std::vector<size_t> members;
  box3 bounds;  // of the members in the body; empty groups have none
  vec3 origin;  // the group object's place: the centre of its members
};

struct set_entry {
  const set_plan* plan = nullptr;
  std::vector<size_t> parts;
  box3 bounds;
};

struct body_model {
  const body_plan* plan = nullptr;
  std::vector<built_part> parts;
  std::vector<group_entry> groups;  // in the plan's order: a parent before the groups inside it
  std::vector<set_entry> sets;

  // Triangles drawn when the body of that sex is shown: the shared parts and its own, no sets.
  size_t view_triangles(body::sex s) const;
  size_t view_parts(body::sex s) const;
  // The box of everything shown with the body of that sex.
  box3 view_bounds(body::sex s) const;
  // Where a part's or a group's node sits relative to its parent node.
  vec3 local_origin(size_t part) const;
  vec3 group_local_origin(size_t group) const;
  // The parent group of a selectable body part; -1 for outlines and sets' parts.
  int group_of(size_t part) const;
  // The part whose object holds a part that takes no taps; -1 when its root holds it.
  int holder_of(size_t part) const;
  // The parts a part's object holds, in plan order.
  std::vector<size_t> held_by(size_t part) const;
  // The reference path of a part's or a group's object from its root, so that
  // names elsewhere in the including scene cannot catch it.
  std::string part_path(size_t part) const;
  std::string group_path(size_t group) const;
};

// Whether a part of that sex shows with the body of the view's sex.
inline bool in_view(body::sex part, body::sex view) { return part == sex::both || part == view; }

body_model build_body_model(const body_plan& plan, unsigned threads);

}  // namespace bq::body

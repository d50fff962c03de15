/*
 * Turns a body plan into part meshes with their bounds, links the parts to groups and sets, and
 * answers questions about paths, origins and views on the result. build_body_model() first builds
 * the parts on several threads, then does the linking on the calling thread, since group bounds
 * and origins are derived from the finished parts. Origins are kept in body space, and the
 * local-origin methods subtract the parent's. The model points into the plan, so the plan must
 * outlive it.
 */
#include "tools/body/body_model.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "tools/body/part_mesh.h"

namespace bq::body {
namespace {

// The first vertex seeds the box, so the default corners never widen it; a mesh without vertices
// gives the default box.
box3 bounds_of(const tri_mesh& m) {
  box3 b;
  for (size_t i = 0; i < m.positions.size(); ++i) {
    b.lo = i ? min(b.lo, m.positions[i]) : m.positions[i];
    b.hi = i ? max(b.hi, m.positions[i]) : m.positions[i];
  }
  return b;
}

// `first` plays the same part as the seed above: `a` is ignored until it holds a real box.
box3 merged(const box3& a, const box3& b, bool first) {
  return first ? b : box3{min(a.lo, b.lo), max(a.hi, b.hi)};
}

// Parts that belong to a set are left out of the whole-body views, whatever their sex.
bool in_body_view(const built_part& p, body::sex s) {
  return p.plan->set.empty() && in_view(p.plan->sex, s);
}

}  // namespace

size_t body_model::view_triangles(body::sex s) const {
  size_t n = 0;
  for (auto& p : parts)
    if (in_body_view(p, s)) n += p.mesh.triangle_count();
  return n;
}

size_t body_model::view_parts(body::sex s) const {
  return size_t(std::count_if(parts.begin(), parts.end(),
                              [&](const built_part& p) { return in_body_view(p, s); }));
}

box3 body_model::view_bounds(body::sex s) const {
  box3 b;
  bool first = true;
  for (auto& p : parts)
    if (in_body_view(p, s)) {
      b = merged(b, p.placed, first);
      first = false;
    }
  return b;
}

// Looks only at the parts directly in a group, not at `members`, which also count for the groups
// above. Gives -1 for a part in no group.
int body_model::group_of(size_t part) const {
  for (size_t g = 0; g < groups.size(); ++g)
    if (std::find(groups[g].parts.begin(), groups[g].parts.end(), part) != groups[g].parts.end())
      return int(g);
  return -1;
}

// An empty holder name ends the loop at once, so a part without a holder gives -1 and never
// matches a part by accident.
int body_model::holder_of(size_t part) const {
  const std::string& name = parts[part].plan->holder;
  for (size_t i = 0; !name.empty() && i < parts.size(); ++i)
    if (parts[i].plan->name == name) return int(i);
  return -1;
}

std::vector<size_t> body_model::held_by(size_t part) const {
  std::vector<size_t> out;
  for (size_t i = 0; i < parts.size(); ++i)
    if (holder_of(i) == int(part)) out.push_back(i);
  return out;
}

std::string body_model::group_path(size_t group) const {
  const group_entry& e = groups[group];
  std::string up = e.parent < 0 ? plan->roots[int(e.plan->sex)] : group_path(size_t(e.parent));
  return up + "/" + e.plan->name;
}

// The first that applies decides the parent: set, holder, group, then the root for the part's sex.
// A held part that also has a group therefore sits under its holder. local_origin() must keep the
// same order, or an origin would be relative to a different node than the path names.
std::string body_model::part_path(size_t part) const {
  const part_plan& p = *parts[part].plan;
  if (!p.set.empty()) return p.set + "/" + p.name;
  if (int h = holder_of(part); h >= 0) return part_path(size_t(h)) + "/" + p.name;
  int g = group_of(part);
  return (g < 0 ? plan->roots[int(p.sex)] : group_path(size_t(g))) + "/" + p.name;
}

vec3 body_model::local_origin(size_t part) const {
  const built_part& p = parts[part];
  if (const set_plan* set = plan->find_set(p.plan->set)) return p.origin - set->position;
  if (int h = holder_of(part); h >= 0) return p.origin - parts[size_t(h)].origin;
  int g = group_of(part);
  return g < 0 ? p.origin : p.origin - groups[size_t(g)].origin;
}

vec3 body_model::group_local_origin(size_t group) const {
  const group_entry& g = groups[group];
  return g.parent < 0 ? g.origin : g.origin - groups[size_t(g.parent)].origin;
}

body_model build_body_model(const body_plan& plan, unsigned threads) {
  body_model model;
  model.plan = &plan;
  model.parts.resize(plan.parts.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    // Each index is handed out once and `parts` already has its full size, so the threads write to
    // separate elements and need no lock.
    for (size_t i = next++; i < plan.parts.size(); i = next++) {
      built_part& b = model.parts[i];
      const part_plan& p = plan.parts[i];
      b.plan = &p;
      b.mesh = build_part_mesh(p, plan.detail);
      b.bounds = bounds_of(b.mesh);
      b.origin = p.position;
      // A part drawn in place gets its node at its own centre, so that the
      // camera's pivot lands on the part when the view flies to it.
      if (!p.placed) {
        vec3 c = b.bounds.centre();
        for (vec3& v : b.mesh.positions) v = v - c;
        b.bounds = {b.bounds.lo - c, b.bounds.hi - c};
        // Moving the node by the rotated centre makes up for the shift of the vertices, so the
        // part stays where it was. With no rotation and position 0, a mesh centred on x = 3
        // becomes centred on 0 with its origin at 3.
        b.origin = p.position + p.rotation * c;
      }
      const set_plan* set = plan.find_set(p.set);
      vec3 in_body = set ? set->position + b.origin : b.origin;
      b.placed = placed_bounds(b.bounds, in_body, p.rotation);
      b.origin = in_body;
    }
  };
  std::vector<std::thread> pool;
  // The calling thread works too, so `threads` = 4 starts three more, and 0 or 1 starts none.
  for (unsigned t = 1; t < std::max(1u, threads); ++t) pool.emplace_back(work);
  work();
  // Everything below reads the finished boxes, so all threads must be done first.
  for (auto& t : pool) t.join();

  for (auto& g : plan.groups) {
    group_entry e;
    e.plan = &g;
    model.groups.push_back(e);
  }
  auto group_index = [&](const std::string& name) {
    for (size_t g = 0; g < model.groups.size(); ++g)
      if (model.groups[g].plan->name == name) return int(g);
    return -1;
  };
  // Names are resolved once every group is in the list, so the plan may name a parent that comes
  // later. A name that matches no group gives -1.
  for (size_t g = 0; g < model.groups.size(); ++g) {
    model.groups[g].parent = group_index(model.groups[g].plan->parent);
    model.groups[g].listed_in = group_index(model.groups[g].plan->listed_in);
    if (model.groups[g].parent >= 0)
      model.groups[size_t(model.groups[g].parent)].groups.push_back(g);
  }
  for (auto& s : plan.sets) {
    set_entry e;
    e.plan = &s;
    model.sets.push_back(e);
  }
  for (size_t i = 0; i < plan.parts.size(); ++i) {
    const part_plan& p = plan.parts[i];
    if (!p.set.empty()) {
      for (auto& s : model.sets)
        if (s.plan->name == p.set) {
          s.bounds = merged(s.bounds, model.parts[i].placed, s.parts.empty());
          s.parts.push_back(i);
        }
    } else if (selectable(p)) {
      int g = group_index(p.group);
      model.groups[size_t(g)].parts.push_back(i);
      // Up through the groups it sits in, and up from any shared group listing one of them.
      std::vector<int> listing;
      // For a part in A, with A inside B and also listed in a shared group C inside D, this
      // collects A, C, D, B.
      for (int up = g; up >= 0; up = model.groups[size_t(up)].parent) {
        listing.push_back(up);
        for (int more = model.groups[size_t(up)].listed_in; more >= 0;
             more = model.groups[size_t(more)].parent)
          listing.push_back(more);
      }
      // A group can be reached by more than one way up; only its first entry counts, so that it
      // lists the part once.
      for (size_t k = 0; k < listing.size(); ++k)
        if (std::find(listing.begin(), listing.begin() + long(k), listing[k]) ==
            listing.begin() + long(k))
          model.groups[size_t(listing[k])].members.push_back(i);
    }
  }
  // Uses `members`, so a group that holds only other groups still gets bounds and a centre; one
  // without members keeps its origin at zero.
  for (auto& g : model.groups) {
    for (size_t k = 0; k < g.members.size(); ++k)
      g.bounds = merged(g.bounds, model.parts[g.members[k]].placed, k == 0);
    g.origin = g.members.empty() ? vec3{} : g.bounds.centre();
  }
  return model;
}

}  // namespace bq::body

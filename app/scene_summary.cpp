/*
 * Walks the scene's objects and components once, tallying as it goes, then writes the totals as
 * one line without a newline.
 */
#include "app/scene_summary.h"

#include <map>
#include <set>
#include <sstream>

#include "platform/render/mesh_renderer.h"

namespace bq {

std::string describe_scene(const scene& s, const std::string& file, bool per_class) {
  size_t objects = 0, components = 0;
  std::map<std::string, int> classes;
  // Keyed by pointer, so a shared mesh counts once: two renderers on one 500-triangle mesh add 1
  // mesh and 500 triangles.
  std::set<const mesh*> meshes;
  size_t triangles = 0;
  for (auto* o : s.objects()) {
    ++objects;
    for (auto& c : o->components()) {
      ++components;
      ++classes[std::string(c->class_name())];
      if (auto* r = dynamic_cast<mesh_renderer*>(c.get()); r && r->mesh)
        if (meshes.insert(r->mesh.get()).second) triangles += r->mesh->triangle_count();
    }
  }
  std::ostringstream out;
  out << "loaded scene \"" << s.name << "\" from " << file << ": " << objects << " objects, "
      << components << " components";
  if (per_class) {
    out << " (";
    bool first = true;
    // The ordered map lists the classes sorted by name.
    for (auto& [name, n] : classes) {
      out << (first ? "" : ", ") << n << " " << name;
      first = false;
    }
    out << ")";
  }
  out << ", " << meshes.size() << " meshes, " << triangles << " triangles";
  return out.str();
}

}  // namespace bq

#include "tools/body/part_catalogue.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace bq::body {
namespace {

using json = nlohmann::ordered_json;

json colour(const std::array<float, 4>& c) { return {c[0], c[1], c[2], c[3]}; }
json vector(vec3 v) { return {v.x, v.y, v.z}; }

}  // namespace

bool write_part_catalogue(const body_model& model, const std::filesystem::path& folder,
                          const std::string& stem, std::string& error) {
  const body_plan& plan = *model.plan;
  json parts = json::array();
  for (const built_part& b : model.parts) {
    const part_plan& p = *b.plan;
    const material_plan& m = *plan.find_material(p.material);
    box3 placed = placed_bounds(b.bounds, p.position, p.rotation);
    close_up_view view = frame_part(placed);
    parts.push_back({{"name", p.name},
                     {"system", p.system},
                     {"group", p.group},
                     {"sex", sex_name(p.sex)},
                     {"node", p.name},
                     {"position", vector(p.position)},
                     {"rotation", {p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w}},
                     {"collider", p.collider},
                     {"material", p.material},
                     {"colors", {{"normal", colour(m.normal)}, {"xray", colour(m.xray)}}},
                     {"triangles", b.mesh.triangle_count()},
                     {"bounds", {{"min", vector(placed.lo)}, {"max", vector(placed.hi)}}},
                     {"view",
                      {{"rotation", vector(view.rotation)},
                       {"orthographic_size", view.orthographic_size},
                       {"pan", vector(view.pan)}}},
                     {"description", p.description}});
  }
  json groups = json::array();
  for (const group_entry& g : model.groups) {
    json members = json::array();
    for (size_t i : g.parts) members.push_back(model.parts[i].plan->name);
    groups.push_back({{"name", g.name},
                      {"system", g.system},
                      {"sex", sex_name(g.sex)},
                      {"root", plan.roots[int(g.sex)]},
                      {"members", members}});
  }
  json views = json::object();
  for (body::sex s : {sex::male, sex::female})
    views[sex_name(s)] = {{"root", plan.roots[int(s)]},
                          {"stature", s == sex::male ? plan.male_stature : plan.female_stature},
                          {"parts", model.view_parts(s)},
                          {"triangles", model.view_triangles(s)}};
  json doc{{"model", stem + ".gltf"},
           {"roots", {{"both", plan.roots[0]}, {"male", plan.roots[1]}, {"female", plan.roots[2]}}},
           {"views", views},
           {"groups", groups},
           {"parts", parts}};
  std::ofstream out(folder / (stem + "_parts.json"), std::ios::binary);
  out << doc.dump(2) << '\n';
  if (!out) {
    error = "cannot write the part catalogue into " + folder.string();
    return false;
  }
  return true;
}

}  // namespace bq::body

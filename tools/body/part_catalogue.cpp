/*
 * Gathers what the plan and the built model know about parts, groups, sets and body views into one
 * JSON catalogue. Indices inside the model are resolved to names on the way out, so a reader needs
 * no knowledge of the model's array order. Places and views are given in body coordinates, not
 * relative to a parent as in the scene and the glTF nodes.
 */
#include "tools/body/part_catalogue.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace bq::body {
namespace {

using json = nlohmann::ordered_json;

// Values go out unrounded here, unlike in the scene file.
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
    // The same framing call as in the scene's close-up, so both files describe one view. The pan
    // here is the point looked at, not an offset along the screen axes.
    close_up_view view = frame_part(b.placed);
    parts.push_back({{"name", p.name},
                     {"system", p.system},
                     {"group", p.group},
                     {"set", p.set},
                     {"sex", sex_name(p.sex)},
                     {"node", p.name},
                     {"position", vector(b.origin)},
                     {"rotation", {p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w}},
                     {"collider", p.collider},
                     {"material", p.material},
                     {"colors", {{"normal", colour(m.normal)}, {"xray", colour(m.xray)}}},
                     {"triangles", b.mesh.triangle_count()},
                     {"bounds", {{"min", vector(b.placed.lo)}, {"max", vector(b.placed.hi)}}},
                     {"view",
                      {{"rotation", vector(view.rotation)},
                       {"orthographic_size", view.orthographic_size},
                       {"pan", vector(view.pan)}}},
                     {"description", p.description}});
  }
  // Keeps the order of the indices, so members are listed as the model holds them.
  auto names = [&](const std::vector<size_t>& indices) {
    json out = json::array();
    for (size_t i : indices) out.push_back(model.parts[i].plan->name);
    return out;
  };
  json groups = json::array();
  // A top group has a negative parent index, which is written as an empty name instead of being
  // looked up.
  for (const group_entry& g : model.groups)
    groups.push_back({{"name", g.plan->name},
                      {"system", g.plan->system},
                      {"sex", sex_name(g.plan->sex)},
                      {"root", plan.roots[int(g.plan->sex)]},
                      {"parent", g.parent < 0 ? "" : model.groups[size_t(g.parent)].plan->name},
                      {"listed_in", g.plan->listed_in},
                      {"members", names(g.members)}});
  // Indexed by the numeric value of the explorer enum, so the names must stay in the enum's order.
  static const char* const explorers[] = {"region", "teeth", "vertebrae"};
  json sets = json::array();
  for (const set_entry& s : model.sets)
    sets.push_back({{"name", s.plan->name},
                    {"explorer", explorers[int(s.plan->explorer)]},
                    {"system", s.plan->system},
                    {"members", names(s.parts)}});
  json views = json::object();
  // The stature is the planned one, not the height of the built geometry; the totals come from the
  // model.
  for (body::sex s : {sex::male, sex::female})
    views[sex_name(s)] = {{"root", plan.roots[int(s)]},
                          {"stature", s == sex::male ? plan.male_stature : plan.female_stature},
                          {"parts", model.view_parts(s)},
                          {"triangles", model.view_triangles(s)}};
  // Indices 0, 1 and 2 follow the order of the sex values by which the roots are looked up above.
  json doc{{"model", stem + ".gltf"},
           {"roots", {{"both", plan.roots[0]}, {"male", plan.roots[1]}, {"female", plan.roots[2]}}},
           {"views", views},
           {"groups", groups},
           {"sets", sets},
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

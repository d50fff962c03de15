/*
 * Turns a built body model into one JSON scene document and writes it to disk. A builder walks the
 * model's groups, outlines and sets recursively, and each step returns a nested object entry while
 * adding the materials it needs to one shared table. That side effect sets the order: the table
 * and the list of selectable parts are put into the document last, once every entry exists.
 * Positions, colours and views pass through small rounding helpers on the way. A failed build
 * returns before the output file is opened.
 */
#include "tools/body/body_scene_writer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

namespace bq::body {
namespace {

// The part the prepared stomach view frames.
const char* const stomach_part = "Stomach";

using json = nlohmann::ordered_json;

// Tenths of a millimetre and of a degree are finer than anything the viewer
// shows; rounding keeps the file short and readable.
double tidy(float v) {
  // The widening to double matters: 0.1f is about 0.100000001 as a double, and rounding in double
  // gives a value that prints as 0.1.
  double r = std::round(double(v) * 1e5) / 1e5;
  // A tiny negative such as -0.000001 rounds to -0.0, which equals 0 and is replaced here, so no
  // minus sign reaches the file.
  return r == 0 ? 0.0 : r;
}
json numbers(vec3 v) { return {tidy(v.x), tidy(v.y), tidy(v.z)}; }
json numbers(vec2 v) { return {tidy(v.x), tidy(v.y)}; }
json colour(const std::array<float, 4>& c) {
  return {tidy(c[0]), tidy(c[1]), tidy(c[2]), tidy(c[3])};
}

json material(const char* shader, const std::array<float, 4>& c) {
  // A braced list whose elements are all string-and-value pairs becomes a JSON object; the bare
  // numbers in the helpers above become an array.
  return {{"shader", shader}, {"color", colour(c)}};
}
const char* shader_for(const std::array<float, 4>& c) { return c[3] < 1 ? "faded" : "lit"; }

// The fields every view changer takes: its rotation, zoom and pan.
json view_fields(const close_up_view& view, vec3 pivot) {
  // The pan is the framed centre's offset from the pivot, measured along the view's own right and
  // up axes, so depth is dropped. The same pivot must be the one the entry turns about, or the
  // view lands off centre.
  return {{"CamRotation", numbers(view.rotation)},
          {"CamDistance", tidy(view.orthographic_size)},
          {"CamPanValues", numbers(view.pan_from(pivot))}};
}
json component(const char* type, json fields) {
  return {{"type", type}, {"fields", std::move(fields)}};
}

// Position and rotation keys of an object entry, left out when they are the default.
void place(json& entry, vec3 position, quat rotation) {
  if (!(position == vec3{})) entry["position"] = numbers(position);
  // The quaternion is written x, y, z, w and unrounded, unlike the position.
  if (!(rotation == quat::identity()))
    entry["rotation"] = {{"quat", {rotation.x, rotation.y, rotation.z, rotation.w}}};
}

// Indented like dump(1), but arrays of plain values (vectors, colours, name
// lists) stay on one line, which keeps the file short enough to read.
void write_readable(std::ostream& out, const json& v, int indent) {
  bool nested = v.is_object() ||
                (v.is_array() &&
                 std::any_of(v.begin(), v.end(), [](const json& x) { return x.is_structured(); }));
  // Besides flat arrays, empty objects end here too, so they print as {} and not as a pair of
  // braces on two lines.
  if (!nested || v.empty()) {
    out << v.dump();
    return;
  }
  out << (v.is_object() ? "{\n" : "[\n");
  bool first = true;
  for (auto it = v.begin(); it != v.end(); ++it) {
    out << (first ? "" : ",\n") << std::string(size_t(indent + 1), ' ');
    // Only an object's iterator has a key; asking an array's iterator throws. Dumping the key as
    // JSON adds its quotes and escapes.
    if (v.is_object()) out << json(it.key()).dump() << ": ";
    write_readable(out, *it, indent + 1);
    first = false;
  }
  out << "\n" << std::string(size_t(indent), ' ') << (v.is_object() ? "}" : "]");
}

// The reference paths of the entries made from the part template, in scene order.
void selectable_paths(const json& entries, const std::string& above, json& out) {
  for (const json& e : entries) {
    std::string path =
        above.empty() ? e["name"].get<std::string>() : above + "/" + e["name"].get<std::string>();
    // The template mark set by mesh_entry is what makes an entry count, so set parts and outlines,
    // made without it, stay out of the list.
    if (e.value("template", "") == "part") out.push_back(path);
    if (e.contains("children")) selectable_paths(e["children"], path, out);
  }
}

// Builds the document for one model. It keeps a reference to the model, which must outlive it, and
// build is meant to run once, as it appends to the roots held here.
class scene_builder {
 public:
  scene_builder(const body_model& model, const std::string& gltf) : model_(model), gltf_(gltf) {
    const body_plan& plan = *model.plan;
    // The index doubles as the sex value (0 both, 1 male, 2 female), and build picks a root by
    // that value, so the order must match the enum.
    for (int r = 0; r < 3; ++r) {
      json root{{"name", plan.roots[r]}};
      if (r == int(sex::female)) root["active"] = false;  // the male body shows first
      root["children"] = json::array();
      roots_.push_back(root);
    }
    materials_[select_material] = material("selection", {1.0f, 0.78f, 0.05f, 1.0f});
    materials_[hide_material] = material("faded", {0.55f, 0.58f, 0.62f, 0.12f});
  }

  json part_paths(const std::vector<size_t>& parts) const {
    json out = json::array();
    for (size_t i : parts) out.push_back(model_.part_path(i));
    return out;
  }

  // An object entry showing the part's mesh in its place; a selectable part
  // starts from the including scene's template.
  json mesh_entry(size_t i, bool from_template = false) const {
    const built_part& b = model_.parts[i];
    json e{{"name", b.plan->name}};
    if (from_template) e["template"] = "part";
    place(e, model_.local_origin(i), b.plan->rotation);
    // The mesh is looked up by node name, so the glTF file must name the part's node exactly as
    // the plan names the part.
    e["mesh"] = {{"gltf", gltf_}, {"node", b.plan->name}};
    return e;
  }
  // Relies on the plan's palette holding the part's colour.
  const material_plan& palette(const part_plan& p) const {
    return *model_.plan->find_material(p.material);
  }
  json close_up(size_t i) const {
    const built_part& b = model_.parts[i];
    return component("SmoothOrbitViewchanger", view_fields(frame_part(b.placed), b.origin));
  }

  // Registers two materials as it goes: a part named "Heart" adds "Heart" and "Heart Xray". Names
  // are the table's keys, so a second part of the same name would replace the first one's look.
  json selectable_part(size_t i, size_t group) {
    const part_plan& p = *model_.parts[i].plan;
    const material_plan& m = palette(p);
    materials_[p.name] = material(shader_for(m.normal), m.normal);
    materials_[p.name + xray_suffix] = material("faded", m.xray);
    json e = mesh_entry(i, true);
    e["material"] = p.name;
    e["components"] = {component("knowobjects", {{"objectinfo", {p.description}},
                                                 {"materials", {p.name, p.name + xray_suffix}},
                                                 {"parentobject", model_.group_path(group)}}),
                       close_up(i)};
    return e;
  }

  // Held parts become children of their holder, to any depth, so hiding or showing the holder
  // takes them along.
  json outline(size_t i) {
    const part_plan& p = *model_.parts[i].plan;
    materials_[p.name] = material(shader_for(palette(p).normal), palette(p).normal);
    json e = mesh_entry(i);
    if (!p.active) e["active"] = false;
    e["material"] = p.name;
    json children = json::array();
    for (size_t k : model_.held_by(i)) children.push_back(outline(k));
    if (!children.empty()) e["children"] = children;
    return e;
  }

  json group(size_t g) {
    // If the group has no members and belongs to both sexes, the male body's bounds are used for
    // its view.
    const group_entry& e = model_.groups[g];
    // An empty group frames the body it belongs to.
    box3 frame = e.members.empty()
                     ? model_.view_bounds(e.plan->sex == sex::female ? sex::female : sex::male)
                     : e.bounds;
    json o{{"name", e.plan->name}};
    place(o, model_.group_local_origin(g), quat::identity());
    // The member list may be longer than the parts placed below, since it also covers inner groups
    // and groups listed here from elsewhere.
    o["components"] = {
        component("childActive", {{"Childstagenode", part_paths(e.members)}}),
        component("SmoothOrbitViewchanger", view_fields(frame_part(frame), e.origin))};
    json children = json::array();
    // Inner groups come before the group's own parts, and this order carries through to the scene
    // controller's list.
    for (size_t k : e.groups) children.push_back(group(k));
    for (size_t i : e.parts) children.push_back(selectable_part(i, g));
    o["children"] = children;
    return o;
  }

  // Teeth and vertebrae share one material named after the set, and carry a view of the whole set;
  // a region gives each part its own material and has no view on the set itself.
  json set(const set_entry& s) {
    const set_plan& plan = *s.plan;
    std::string self = plan.name;
    json o{{"name", self}, {"active", false}};
    place(o, plan.position, quat::identity());
    json holder_view =
        component("SmoothOrbitViewchanger", view_fields(frame_part(s.bounds), plan.position));
    if (plan.explorer != explorer::region)
      materials_[self] = material("lit", model_.plan->find_material(plan.material)->normal);
    switch (plan.explorer) {
      case explorer::region:
        // The explicit array call keeps a lone component inside an array; plain braces around a
        // single value may be read as a copy of that value.
        o["components"] =
            json::array({component("cavitiman", {{"mainvarti", part_paths(s.parts)}})});
        break;
      case explorer::teeth:
        o["components"] = {component("script_teeth_cutmain",
                                     {{"teathcut", self}, {"mainvarti", part_paths(s.parts)}}),
                           holder_view};
        break;
      case explorer::vertebrae:
        o["components"] = {
            component("scriptVertibraMain", {{"sobj", self}, {"mainvarti", part_paths(s.parts)}}),
            holder_view};
        break;
    }
    json children = json::array();
    for (size_t i : s.parts) {
      const part_plan& p = *model_.parts[i].plan;
      json e = mesh_entry(i);
      json explorer_part;
      if (plan.explorer == explorer::region) {
        materials_[p.name] = material("lit", palette(p).normal);
        e["material"] = p.name;
        explorer_part = component("cavityclick", {{"Info", p.description},
                                                  {"Vertibrak", self},
                                                  {"canvasG", "Canvas"},
                                                  {"dr_CameraSystem", "CameraSystem"},
                                                  {"ma1", p.name},
                                                  {"select_m", select_material}});
      } else if (plan.explorer == explorer::teeth) {
        e["material"] = self;
        explorer_part =
            component("teethclick", {{"Info", p.description}, {"select_m", select_material}});
      } else {
        e["material"] = self;
        explorer_part = component("Script_qVertibraiclick", {{"Info", p.description},
                                                             {"Vertibrak", self},
                                                             {"dr_CameraSystem", "CameraSystem"},
                                                             {"select_m", select_material}});
      }
      // The first element is a component with a type and no fields. The close-up is the same kind
      // a body part gets.
      e["components"] = {{{"type", "mesh_collider"}}, explorer_part, close_up(i)};
      children.push_back(e);
    }
    o["children"] = children;
    return o;
  }

  bool build(json& doc, std::string& error) {
    // Only top groups start here; the others are reached through their parents, and adding them
    // too would place them twice.
    for (size_t g = 0; g < model_.groups.size(); ++g)
      if (model_.groups[g].parent < 0)
        roots_[int(model_.groups[g].plan->sex)]["children"].push_back(group(g));
    for (size_t i = 0; i < model_.parts.size(); ++i) {
      const part_plan& p = *model_.parts[i].plan;
      // A held outline is skipped because its holder's entry already contains it.
      if (p.set.empty() && !selectable(p) && model_.holder_of(i) < 0)
        roots_[int(p.sex)]["children"].push_back(outline(i));
    }
    json objects = json::array();
    for (auto& root : roots_) {
      // A root with nothing in it loses the key altogether, so no empty children list is written.
      if (root["children"].empty()) root.erase("children");
      objects.push_back(root);
    }

    // The orbit camera turns about the pivot, first at the body's centre.
    box3 male = model_.view_bounds(sex::male), female = model_.view_bounds(sex::female);
    // The union of both bodies' bounds, so the pivot and the whole-body view suit either one.
    box3 body{min(male.lo, female.lo), max(male.hi, female.hi)};
    json pivot{{"name", orbit_pivot}};
    place(pivot, body.centre(), quat::identity());
    objects.push_back(pivot);
    // Both views are built at one height; the female one is scaled to hers while shown.
    const body_plan& plan = *model_.plan;
    // The scale is the wanted height over the height as built: 1.63 m over a built 1.75 m gives
    // 0.93143.
    float built = female.hi.y - female.lo.y;
    // Index 0 is the shared root only because the three roots were pushed first, in enum order;
    // nothing may be added to the list before them.
    objects[int(sex::both)]["components"] =
        json::array({component("body_stature", {{"female", plan.roots[int(sex::female)]},
                                                {"female_scale", tidy(plan.female_stature / built)},
                                                {"centre", numbers(body.centre())}})});
    // One past the last index stands for "not found". Parts of sets are passed over, so a cross
    // section of the same name cannot be picked.
    size_t stomach = model_.parts.size();
    for (size_t i = 0; i < model_.parts.size(); ++i)
      if (model_.parts[i].plan->name == stomach_part && model_.parts[i].plan->set.empty())
        stomach = i;
    if (stomach == model_.parts.size()) {
      error = std::string("the plan has no part \"") + stomach_part + "\" for the view \"" +
              stomach_view + "\"";
      return false;
    }
    // A whole-model view sits where its pivot goes and looks straight at it.
    auto prepared = [&](const char* name, const close_up_view& view) {
      // The view's centre serves as both position and pivot, so its pan comes out as 0, 0.
      json o{{"name", name}};
      place(o, view.pan, quat::identity());
      o["components"] =
          json::array({component("SmoothOrbitViewchanger12", view_fields(view, view.pan))});
      return o;
    };
    // Seen straight on, a body 1.8 high and 0.6 wide gives the larger of 0.9 and 0.6, times 1.2: a
    // view size of 1.08.
    objects.push_back(prepared(whole_body_view, frame_box(body, {0, 0, 0})));
    objects.push_back(prepared(stomach_view, frame_part(model_.parts[stomach].placed)));
    for (const set_entry& s : model_.sets) objects.push_back(set(s));
    // The scene controller's list of every selectable part, in scene order, for
    // the including scene's "Game" to take, so the list never drifts from the body.
    json parts = json::array();
    // Must follow the pushes above, since it reads finished entries. Paths start at the root's
    // name and join with slashes.
    selectable_paths(objects, "", parts);
    json brain = {{"components", json::array({component("kmain", {{"Brain", parts}})})}};
    doc = {
        {"materials", materials_}, {"templates", {{parts_template, brain}}}, {"objects", objects}};
    return true;
  }

 private:
  const body_model& model_;
  std::string gltf_;
  std::vector<json> roots_;
  // Keeps insertion order, so the same model lists its materials in the same order each time.
  json materials_ = json::object();
};

}  // namespace

bool write_body_scene(const body_model& model, const std::filesystem::path& folder,
                      const std::string& stem, std::string& error) {
  json doc;
  // The mesh file is named without its folder, as the scene file is written beside it.
  scene_builder builder(model, stem + ".gltf");
  if (!builder.build(doc, error)) return false;
  // Binary mode keeps line ends as a bare newline on every platform, so the bytes do not depend on
  // where the tool runs.
  std::ofstream out(folder / (stem + "_scene.json"), std::ios::binary);
  write_readable(out, doc, 0);
  out << '\n';
  // A file that could not be opened leaves the stream in a failed state, so this one test reports
  // that as well as a failed write.
  if (!out) {
    error = "cannot write the body scene into " + folder.string();
    return false;
  }
  return true;
}

}  // namespace bq::body

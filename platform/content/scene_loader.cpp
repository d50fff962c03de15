#include "platform/content/scene_loader.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

#include "platform/content/field_codec.h"
#include "platform/content/gltf_library.h"
#include "platform/content/mesh_reference.h"
#include "platform/content/object_plan.h"
#include "platform/content/resolve_context.h"
#include "platform/content/ui_assets.h"
#include "platform/render/mesh_renderer.h"

namespace bq {

using nlohmann::json;

namespace {

constexpr std::pair<const char*, shader_kind> shaders[] = {
    {"lit", shader_kind::lit},
    {"faded", shader_kind::faded},
    {"selection", shader_kind::selection},
    {"unlit", shader_kind::unlit},
    {"vertex_colored", shader_kind::vertex_colored}};

// "malformed JSON at line 3, column 7: <what the parser expected>".
std::string parse_error_message(std::string_view text, const json::parse_error& e) {
  std::size_t end = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  std::string what = e.what();
  // The parser's own text repeats the position before the reason.
  if (auto at = what.find("column "); at != std::string::npos)
    if (auto colon = what.find(": ", at); colon != std::string::npos) what = what.substr(colon + 2);
  return "malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
         ": " + what;
}

class scene_builder {
 public:
  scene_builder(const std::filesystem::path& file, const class_registry& classes,
                const load_progress& progress = {})
      : progress_(progress),
        classes_(classes),
        file_(file.string()),
        scene_(std::make_unique<scene>(file.stem().string())),
        ctx_(*scene_, file.parent_path()) {
    ctx_.set_classes(&classes_);
  }

  load_result run(std::string_view text);
  void error(const std::string& pointer, std::string message) {
    errors_.push_back({file_, pointer, std::move(message)});
  }
  load_result finish();

 private:
  void read_materials(const located& list);
  void build(const object_plan& p, scene_object* parent);
  void add_components(const object_plan& p, scene_object& o);
  void add_mesh(const object_plan& p, scene_object& o);
  void set_material(const object_plan& p, scene_object& o);
  void add_gltf_hierarchy(const object_plan& p, scene_object& o);
  // Reads a located value with the codec of T; false (reported) when it does not read.
  template <class T>
  bool read(const located& v, T& out) {
    auto problem = field_codec<T>::read(*v.value, out, ctx_);
    if (problem.empty()) return true;
    error(v.pointer, std::move(problem));
    return false;
  }

  void reached(float share) {
    if (progress_) progress_(share);
  }

  struct pending_field {
    component* target;
    const field_info* field;
    located value;
  };

  load_progress progress_;
  const class_registry& classes_;
  std::string file_;
  std::unique_ptr<scene> scene_;
  resolve_context ctx_;
  std::vector<content_error> errors_;
  std::vector<pending_field> pending_;
  std::function<void(const std::string&, std::string)> report_ =
      [this](const std::string& p, std::string m) { error(p, std::move(m)); };
};

load_result scene_builder::run(std::string_view text) {
  json doc;
  try {
    doc = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    error("", parse_error_message(text, e));
    return finish();
  }
  if (!doc.is_object()) {
    error("", "a scene file is a JSON object, got " + describe_json(doc));
    return finish();
  }
  const json* templates = nullptr;
  located objects;
  for (auto& [key, value] : doc.items()) {
    located v{&value, pointer_to("", key)};
    if (key == "name") {
      read(v, scene_->name);
    } else if (key == "materials") {
      read_materials(v);
    } else if (key == "fonts") {
      read_font_table(v, ctx_, report_);
    } else if (key == "sprites") {
      read_sprite_table(v, ctx_, report_);
    } else if (key == "templates") {
      if (value.is_object())
        templates = &value;
      else
        error(v.pointer, "expected an object of templates, got " + describe_json(value));
    } else if (key == "objects") {
      if (value.is_array())
        objects = v;
      else
        error(v.pointer, "expected an array of objects, got " + describe_json(value));
    } else {
      error(v.pointer, "unknown key " + in_quotes(key));
    }
  }
  reached(0.2f);
  object_reader reader(templates, report_);
  if (objects)
    for (std::size_t i = 0, n = objects.value->size(); i < n; ++i) {
      build(reader.read((*objects.value)[i], pointer_to("/objects", i)), nullptr);
      reached(0.2f + 0.7f * float(i + 1) / float(n));
    }
  // Fields are set once every object exists, so references may point forward.
  for (auto& p : pending_)
    if (auto problem = p.field->set(*p.target, *p.value.value, ctx_); !problem.empty())
      error(p.value.pointer, std::move(problem));
  reached(1.0f);
  return finish();
}

load_result scene_builder::finish() {
  load_result r;
  r.scene = std::move(scene_);
  // A template's problem shows once, however many objects use it.
  std::set<std::tuple<std::string, std::string, std::string>> seen;
  errors_.insert(errors_.end(), ctx_.reports().begin(), ctx_.reports().end());
  for (auto& e : errors_)
    if (seen.emplace(e.file, e.pointer, e.message).second) r.errors.push_back(std::move(e));
  return r;
}

void scene_builder::read_materials(const located& list) {
  if (!list.value->is_object()) {
    error(list.pointer, "expected an object of materials, got " + describe_json(*list.value));
    return;
  }
  for (auto& [name, entry] : list.value->items()) {
    std::string at = pointer_to(list.pointer, name);
    auto m = std::make_shared<material>();
    m->name = name;
    if (!entry.is_object()) {
      error(at, "expected a material object, got " + describe_json(entry));
      continue;
    }
    for (auto& [key, value] : entry.items()) {
      located v{&value, pointer_to(at, key)};
      if (key == "color") {
        read(v, m->color);
      } else if (key == "shader") {
        auto* s = std::find_if(std::begin(shaders), std::end(shaders), [&](auto& s) {
          return value.is_string() && value.get_ref<const std::string&>() == s.first;
        });
        if (s != std::end(shaders))
          m->shader = s->second;
        else
          error(v.pointer, "unknown shader " + value.dump() +
                               " (lit, faded, selection, unlit or vertex_colored)");
      } else {
        error(v.pointer, "unknown key " + in_quotes(key));
      }
    }
    ctx_.add_material(std::move(m));
  }
}

void scene_builder::build(const object_plan& p, scene_object* parent) {
  if (!p.valid) return;
  std::string name;
  if (!p.name)
    error(p.pointer, "an object needs a \"name\"");
  else
    read(p.name, name);
  auto& o = scene_->create(std::move(name), parent);
  auto& t = o.transform();
  vec3 v;
  quat q;
  bool active = true;
  if (p.position && read(p.position, v)) t.set_local_position(v);
  if (p.rotation && read(p.rotation, q)) t.set_local_rotation(q);
  if (p.scale && read(p.scale, v)) t.set_local_scale(v);
  if (p.active && read(p.active, active)) o.set_active(active);
  add_components(p, o);
  if (p.mesh) add_mesh(p, o);
  if (p.material) set_material(p, o);
  if (p.gltf) add_gltf_hierarchy(p, o);
  for (auto& child : p.children) build(child, &o);
}

void scene_builder::add_components(const object_plan& p, scene_object& o) {
  for (auto& c : p.components) {
    if (c.type.empty()) continue;
    const component_class* cls = classes_.find(c.type);
    if (!cls) {
      error(c.type_value.pointer, "unknown component type " + in_quotes(c.type));
      continue;
    }
    component& made = cls->create(o);
    if (c.enabled) read(c.enabled, made.enabled);
    for (auto& [key, value] : c.fields) {
      if (const field_info* f = cls->field(key))
        pending_.push_back({&made, f, value});
      else
        error(value.pointer, "unknown field " + in_quotes(key) + " on " + c.type);
    }
  }
}

void scene_builder::add_mesh(const object_plan& p, scene_object& o) {
  if (!p.mesh.value->is_object()) return;  // reported when read
  auto* r = o.get_component<mesh_renderer>();
  if (!r) r = o.add_component<mesh_renderer>();
  // The keys may come from a template and from the instance, so the reference is put back together.
  const std::pair<const char*, const located*> keys[] = {
      {"gltf", &p.mesh_gltf}, {"node", &p.mesh_node}, {"primitive", &p.mesh_primitive}};
  json ref = json::object();
  for (auto [key, at] : keys)
    if (*at) ref[key] = *at->value;
  auto found = find_mesh(ctx_, ref);
  if (!found.error.empty()) {
    const located* at = &p.mesh;
    for (auto [key, where] : keys)
      if (found.key == key) at = where;
    error(at->pointer, std::move(found.error));
    return;
  }
  r->mesh = std::move(found.mesh);
  if (!p.material) r->set_shared_material(std::move(found.material));
}

void scene_builder::set_material(const object_plan& p, scene_object& o) {
  std::shared_ptr<material> m;
  if (!read(p.material, m)) return;
  if (auto* r = o.get_component<mesh_renderer>())
    r->set_shared_material(std::move(m));
  else
    error(p.material.pointer, R"("material" needs a "mesh" or a mesh_renderer)");
}

void scene_builder::add_gltf_hierarchy(const object_plan& p, scene_object& o) {
  if (p.mesh) {
    error(p.gltf.pointer, R"(an object takes "gltf" (its hierarchy) or "mesh", not both)");
    return;
  }
  std::string file, problem;
  if (!read(p.gltf, file)) return;
  if (auto* f = ctx_.store<gltf_library>().open(ctx_, file, problem))
    f->instantiate(o, ctx_);
  else
    error(p.gltf.pointer, std::move(problem));
}

}  // namespace

load_result load_scene_text(std::string_view text, const std::filesystem::path& file,
                            const class_registry& classes) {
  return scene_builder(file, classes).run(text);
}

load_result load_scene_file(const std::filesystem::path& file, const class_registry& classes,
                            const load_progress& progress) {
  std::error_code ec;
  std::ifstream in;
  if (std::filesystem::is_regular_file(file, ec)) in.open(file, std::ios::binary);
  if (!in.is_open()) {
    scene_builder b(file, classes);
    b.error("", "cannot read the scene file");
    return b.finish();
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (progress) progress(0.1f);
  return scene_builder(file, classes, progress).run(text.str());
}

}  // namespace bq

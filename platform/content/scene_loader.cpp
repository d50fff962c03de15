/*
 * Turns scene JSON into a scene and a list of problems, carrying on after most problems so that
 * one load can report many. scene_builder first takes in the tables of the root file and, depth
 * first, of the files it includes. object_reader then merges templates into object plans, build
 * creates the objects and queues their component fields, and the queue is set last. Plans and the
 * include map point at JSON nodes, so the documents in files_ must stay unchanged until the load
 * ends. The base folder in the resolve context is shared state, switched to the file a value came
 * from before that value is read.
 */
#include "platform/content/scene_loader.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "platform/content/asset_search.h"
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

bool read_text(const std::filesystem::path& file, std::string& out) {
  std::error_code ec;
  // Turns away folders as well as missing paths: on some platforms a folder opens as a stream
  // without an error. The error_code overload keeps a failed lookup from throwing.
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) return false;
  std::ostringstream text;
  // An empty file sets the fail bit on the output stream, which is not tested: it counts as read,
  // and the parser reports the empty text.
  text << in.rdbuf();
  out = std::move(text).str();
  return true;
}

// How a load knows a file again, however the including files spelt its path.
std::string identity_of(const std::filesystem::path& file) {
  std::error_code ec;
  // Resolves links and dots, so "a/../b.json" and "b.json" compare equal. The weak form also
  // accepts a path that does not exist, as may happen when the scene text comes from memory. If
  // resolving fails, only the spelling is normalized.
  auto canonical = std::filesystem::weakly_canonical(file, ec);
  return (ec ? file.lexically_normal() : canonical).generic_string();
}

// A scene file of the load, kept whole while the load runs: plans point into it.
struct loaded_file {
  scene_source source;
  std::string identity;
  json doc;
  located objects;  // its "objects" array, when it has a usable one
};

// The state of one load, good for a single use: call run, or file_error and then finish. finish
// moves the scene out, so nothing may be built after it.
class scene_builder {
 public:
  // For "maps/hall.json" the scene is called "hall" until a "name" key replaces it, and relative
  // paths start from "maps". The root's entry in files_ is made here, before any reading, so that
  // file_error has a source to name even when the file cannot be read.
  scene_builder(const std::filesystem::path& file, const class_registry& classes,
                load_options options = {})
      : options_(std::move(options)),
        classes_(classes),
        scene_(std::make_unique<scene>(file.stem().string())),
        ctx_(*scene_, file.parent_path()) {
    ctx_.set_classes(&classes_);
    ctx_.search_dirs = options_.search_dirs;
    files_.push_back({{file.string(), file.parent_path()}, identity_of(file), {}, {}});
  }

  load_result run(std::string_view text);
  // A problem with the scene file as a whole.
  void file_error(std::string message) { error(files_.front().source, "", std::move(message)); }
  void reached(float share) {
    if (options_.progress) options_.progress(share);
  }
  load_result finish();

 private:
  void error(const scene_source& in, std::string pointer, std::string message) {
    errors_.push_back({in.file, std::move(pointer), std::move(message)});
  }
  // The located value must have a source; an empty one cannot be reported against.
  void error(const located& at, std::string message) {
    error(*at.source, at.pointer, std::move(message));
  }

  bool parse(std::string_view text, loaded_file& f);
  // Takes in a parsed file's tables and opens the files it includes.
  void read_file(loaded_file& f);
  // False, reported at `at`, when an earlier place of the load defined the name.
  bool first_definition(const std::string& kind, const std::string& name, const located& at);
  void find_includes(const located& list);
  // The "objects" of the file an include entry names, opened on first use.
  located include(const located& entry);

  void read_materials(const located& list);
  void build(const object_plan& p, scene_object* parent);
  void add_components(const object_plan& p, scene_object& o);
  void add_mesh(const object_plan& p, scene_object& o);
  void set_material(const object_plan& p, scene_object& o);
  void add_gltf_hierarchy(const object_plan& p, scene_object& o);
  // Reads a located value with the codec of T, relative paths from its own
  // file's folder; false (reported) when it does not read.
  template <class T>
  bool read(const located& v, T& out) {
    // The folder stays set after the call, so code that uses ctx_ without going through read must
    // set it itself.
    ctx_.set_base_dir(v.source->dir);
    auto problem = field_codec<T>::read(*v.value, out, ctx_);
    if (problem.empty()) return true;
    error(v, std::move(problem));
    return false;
  }

  // A component field waiting to be set. The field pointer leads into the class registry and the
  // value into a document of files_, so neither may change while the queue exists.
  struct pending_field {
    component* target;
    const field_info* field;
    located value;
  };

  load_options options_;
  const class_registry& classes_;
  std::unique_ptr<scene> scene_;
  // Declared after scene_, because its constructor takes the scene.
  resolve_context ctx_;
  std::deque<loaded_file> files_;            // the scene file first; a deque keeps them in place
  std::vector<const loaded_file*> opening_;  // the chain of includes being opened
  std::map<std::string, const loaded_file*> opened_;  // by identity
  std::map<const json*, located> includes_;           // include entry -> the objects it stands for
  template_table templates_;
  std::map<std::pair<std::string, std::string>, located> definitions_;  // (kind, name)
  std::vector<content_error> errors_;
  std::vector<pending_field> pending_;
};

load_result scene_builder::run(std::string_view text) {
  loaded_file& root = files_.front();
  if (!parse(text, root)) return finish();
  if (!root.doc.is_object()) {
    file_error("a scene file is a JSON object, got " + describe_json(root.doc));
    return finish();
  }
  opened_[root.identity] = &root;
  opening_.push_back(&root);
  // The whole include tree is read before any object is built, so an object may use a template or
  // material from any file of the load, even one included further down.
  read_file(root);
  opening_.pop_back();
  reached(0.2f);

  object_reader reader(
      templates_, [this](const located& at, std::string m) { error(at, std::move(m)); },
      [this](const json& entry) {
        // The lookup goes by the address of the entry, so it has to be the very node find_includes
        // visited, not a copy. An entry with no record gives an empty list.
        auto it = includes_.find(&entry);
        return it == includes_.end() ? located{} : it->second;
      });
  std::vector<object_plan> roots;
  if (root.objects) reader.read_list(root.objects, roots);
  for (std::size_t i = 0; i < roots.size(); ++i) {
    build(roots[i], nullptr);
    // Objects take the share from 0.2 to 0.9: after the second of four roots it is 0.2 + 0.7 * 2 /
    // 4 = 0.55. Without roots it goes from 0.2 straight to 1.
    reached(0.2f + 0.7f * float(i + 1) / float(roots.size()));
  }
  // Fields are set once every object exists, so references may point forward.
  for (auto& p : pending_) {
    // field->set does not go through read, so the folder is set here. The queue runs after each
    // entry's own "mesh" and "material" were applied, so a mesh_renderer field that sets the same
    // thing wins over them.
    ctx_.set_base_dir(p.value.source->dir);
    if (auto problem = p.field->set(*p.target, *p.value.value, ctx_); !problem.empty())
      error(p.value, std::move(problem));
  }
  reached(1.0f);
  return finish();
}

bool scene_builder::parse(std::string_view text, loaded_file& f) {
  try {
    f.doc = json::parse(text.begin(), text.end());
    return true;
  } catch (const json::parse_error& e) {
    error(f.source, "", parse_error_message(text, e));
    return false;
  }
}

void scene_builder::read_file(loaded_file& f) {
  const bool is_root = &f == &files_.front();
  const located doc{&f.doc, "", &f.source};
  auto report = [this, &f](const std::string& p, std::string m) {
    error(f.source, p, std::move(m));
  };
  located templates;
  for (auto& [key, value] : f.doc.items()) {
    located v = doc.member(key, value);
    if (key == "name") {
      std::string included_name;  // only the including scene names the scene
      // An included file's name is still read, so a value of the wrong kind is reported, and then
      // dropped.
      read(v, is_root ? scene_->name : included_name);
    } else if (key == "materials") {
      read_materials(v);
    } else if (key == "fonts" || key == "sprites") {
      // A copy holding only the names not defined earlier in the load. It is passed on with the
      // original pointer, so problems still lead to the place in the file, and it lives only until
      // the reader returns.
      json kept = json::object();
      if (value.is_object()) {
        for (auto& [name, entry] : value.items())
          if (first_definition(key == "fonts" ? "font" : "sprite", name, v.member(name, entry)))
            kept[name] = entry;
      } else {
        kept = value;  // the table reader reports it
      }
      ctx_.set_base_dir(f.source.dir);
      (key == "fonts" ? read_font_table : read_sprite_table)({&kept, v.pointer, v.source}, ctx_,
                                                             report);
    } else if (key == "templates") {
      if (value.is_object())
        templates = v;
      else
        error(v, "expected an object of templates, got " + describe_json(value));
    } else if (key == "objects") {
      if (value.is_array())
        f.objects = v;
      else
        error(v, "expected an array of objects, got " + describe_json(value));
    } else {
      error(v, "unknown key " + in_quotes(key));
    }
  }
  if (templates)
    for (auto& [name, entry] : templates.value->items())
      if (located t = templates.member(name, entry); first_definition("template", name, t))
        templates_.emplace(name, t);
  // Included files are opened after this file's own tables are in, so a name
  // both define is reported in the included file.
  if (templates)
    for (auto& [name, entry] : templates.value->items())
      if (auto c = entry.find("children"); entry.is_object() && c != entry.end())
        find_includes(templates.member(name, entry).member("children", *c));
  if (f.objects) find_includes(f.objects);
}

bool scene_builder::first_definition(const std::string& kind, const std::string& name,
                                     const located& at) {
  // The kind is part of the key, so a font and a sprite may share a name. try_emplace leaves an
  // existing record alone, so a third definition is also reported against the first.
  auto [first, added] = definitions_.try_emplace({kind, name}, at);
  if (!added)
    error(at, kind + " " + in_quotes(name) + " is already defined in " +
                  first->second.source->file + " at " + first->second.pointer);
  return added;
}

void scene_builder::find_includes(const located& list) {
  if (!list.value->is_array()) return;  // reported when the objects are read
  for (std::size_t i = 0; i < list.value->size(); ++i) {
    located entry = list.element(i);
    if (is_include(*entry.value)) {
      // A failed include is recorded too, as an empty value, so the entry later adds no objects
      // and its problem is not reported a second time.
      includes_[entry.value] = include(entry);
    } else if (entry.value->is_object()) {
      if (auto c = entry.value->find("children"); c != entry.value->end())
        find_includes(entry.member("children", *c));
    }
  }
}

located scene_builder::include(const located& entry) {
  // Extra keys are reported, but the file is still included.
  for (auto& [key, value] : entry.value->items())
    if (key != "include")
      error(entry, "an include entry takes no other key, got " + in_quotes(key));
  located named = entry.member("include", entry.value->at("include"));
  std::string path;
  if (!read(named, path)) return {};
  if (path.empty()) {
    error(named, "expected the path of a scene file, got an empty string");
    return {};
  }
  std::string looked;
  auto found = find_asset(path, entry.source->dir, options_.search_dirs, looked);
  if (found.empty()) {
    error(entry,
          "cannot find the included file " + in_quotes(path) + " (looked in " + looked + ")");
    return {};
  }
  std::string identity = identity_of(found);
  // This check must come before the opened_ lookup, since a file still being read is in opened_ as
  // well and would be returned half read. When a includes b and b includes a again, the search
  // stops at a and the message reads "a -> b -> a", without the files above a.
  if (auto open = std::find_if(opening_.begin(), opening_.end(),
                               [&](const loaded_file* f) { return f->identity == identity; });
      open != opening_.end()) {
    std::string chain;
    for (auto f = open; f != opening_.end(); ++f) chain += (*f)->source.file + " -> ";
    error(entry, "include cycle: " + chain + (*open)->source.file);
    return {};
  }
  // A file included twice gives the same nodes twice: its objects are built for each include,
  // while its tables are taken in once and cause no duplicate names.
  if (auto it = opened_.find(identity); it != opened_.end()) return it->second->objects;
  std::string text;
  if (!read_text(found, text)) {
    error(entry, "cannot read the included file " + in_quotes(path));
    return {};
  }
  // Callers further up the include chain hold references to their own files_ elements, which
  // adding to the end of a deque leaves valid.
  loaded_file& f = files_.emplace_back();
  // Set before parsing, so that a syntax error is reported under the included file's name.
  f.source = {found.string(), found.parent_path()};
  f.identity = identity;
  if (!parse(text, f)) return {};
  if (!f.doc.is_object()) {
    error(entry, "the included file " + in_quotes(path) +
                     " is not a scene: expected a JSON object, got " + describe_json(f.doc));
    return {};
  }
  // Recorded before its own includes are followed; only a file that parsed to a JSON object gets
  // this far.
  opened_[identity] = &f;
  opening_.push_back(&f);
  read_file(f);
  opening_.pop_back();
  return f.objects;
}

load_result scene_builder::finish() {
  load_result r;
  // The scene is handed over even when there were errors, holding whatever was built up to then.
  r.scene = std::move(scene_);
  // A template's problem shows once, however many objects use it.
  std::set<std::tuple<std::string, std::string, std::string>> seen;
  // Problems from asset files are listed after the loader's own. Among equal ones the first keeps
  // its place.
  errors_.insert(errors_.end(), ctx_.reports().begin(), ctx_.reports().end());
  for (auto& e : errors_)
    if (seen.emplace(e.file, e.pointer, e.message).second) r.errors.push_back(std::move(e));
  return r;
}

void scene_builder::read_materials(const located& list) {
  if (!list.value->is_object()) {
    error(list, "expected an object of materials, got " + describe_json(*list.value));
    return;
  }
  for (auto& [name, entry] : list.value->items()) {
    located at = list.member(name, entry);
    if (!entry.is_object()) {
      error(at, "expected a material object, got " + describe_json(entry));
      continue;
    }
    // Tested after the type check, so an entry that is not an object does not claim its name.
    if (!first_definition("material", name, at)) continue;
    auto m = std::make_shared<material>();
    m->name = name;
    for (auto& [key, value] : entry.items()) {
      located v = at.member(key, value);
      if (key == "color") {
        read(v, m->color);
      } else if (key == "shader") {
        // A shader that is not a string matches nothing and gets the same message as an unknown
        // one. is_string has to come first, because get_ref throws on another type.
        auto* s = std::find_if(std::begin(shaders), std::end(shaders), [&value = value](auto& s) {
          return value.is_string() && value.get_ref<const std::string&>() == s.first;
        });
        if (s != std::end(shaders))
          m->shader = s->second;
        else
          error(v, "unknown shader " + value.dump() +
                       " (lit, faded, selection, unlit or vertex_colored)");
      } else {
        error(v, "unknown key " + in_quotes(key));
      }
    }
    // Added even when a key was wrong, so that objects naming this material still find it.
    ctx_.add_material(std::move(m));
  }
}

void scene_builder::build(const object_plan& p, scene_object* parent) {
  if (!p.valid) return;
  // An entry without a name is reported but still built, under an empty name, so its components
  // and children are checked in the same load.
  std::string name;
  if (!p.name)
    error(p.entry, "an object needs a \"name\"");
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
  // Components come before the mesh, so that add_mesh finds a mesh_renderer the entry lists, and
  // the material comes after both because it needs that renderer.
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
      error(c.type_value, "unknown component type " + in_quotes(c.type));
      continue;
    }
    // For a class an object holds at most one of, this may be a component made earlier. Two such
    // entries then fill the same component, and where both set a field the later one wins.
    component& made = cls->create(o);
    if (c.enabled) read(c.enabled, made.enabled);
    for (auto& [key, value] : c.fields) {
      // State fields are found here too and queued; set refuses them later with its own message.
      if (const field_info* f = cls->field(key))
        pending_.push_back({&made, f, value});
      else
        error(value, "unknown field " + in_quotes(key) + " on " + c.type);
    }
  }
}

void scene_builder::add_mesh(const object_plan& p, scene_object& o) {
  if (!p.mesh.value->is_object()) return;  // reported when read
  auto* r = o.get_component<mesh_renderer>();
  // Added before the mesh is looked up, so if the lookup fails the object keeps its renderer and
  // set_material does not report a missing one as well.
  if (!r) r = o.add_component<mesh_renderer>();
  // The keys may come from a template and from the instance, so the reference is put back together.
  const std::pair<const char*, const located*> keys[] = {
      {"gltf", &p.mesh_gltf}, {"node", &p.mesh_node}, {"primitive", &p.mesh_primitive}};
  json ref = json::object();
  for (auto [key, at] : keys)
    if (*at) ref[key] = *at->value;
  // The glTF path is relative to the file that wrote it, which need not be the entry's.
  ctx_.set_base_dir((p.mesh_gltf ? p.mesh_gltf : p.mesh).source->dir);
  auto found = find_mesh(ctx_, ref);
  if (!found.error.empty()) {
    const located* at = &p.mesh;
    for (auto [key, where] : keys)
      if (found.key == key) at = where;
    error(*at, std::move(found.error));
    return;
  }
  r->mesh = std::move(found.mesh);
  // The material found with the mesh is used only when the entry names none, even if the entry's
  // own material then fails to read.
  if (!p.material) r->set_shared_material(std::move(found.material));
}

void scene_builder::set_material(const object_plan& p, scene_object& o) {
  std::shared_ptr<material> m;
  if (!read(p.material, m)) return;
  if (auto* r = o.get_component<mesh_renderer>())
    r->set_shared_material(std::move(m));
  else
    error(p.material, R"("material" needs a "mesh" or a mesh_renderer)");
}

void scene_builder::add_gltf_hierarchy(const object_plan& p, scene_object& o) {
  if (p.mesh) {
    error(p.gltf, R"(an object takes "gltf" (its hierarchy) or "mesh", not both)");
    return;
  }
  std::string file, problem;
  if (!read(p.gltf, file)) return;
  // read has just set the base folder to that of the file that wrote "gltf", and open receives it
  // through ctx_. The library sits in the load's store, so entries of one load share it.
  if (auto* f = ctx_.store<gltf_library>().open(ctx_, file, problem))
    f->instantiate(o, ctx_);
  else
    error(p.gltf, std::move(problem));
}

}  // namespace

// The path is not read here; it gives the default scene name, the folder for relative paths and
// the name in error messages.
load_result load_scene_text(std::string_view text, const std::filesystem::path& file,
                            const class_registry& classes, const load_options& options) {
  return scene_builder(file, classes, options).run(text);
}

load_result load_scene_file(const std::filesystem::path& file, const class_registry& classes,
                            const load_options& options) {
  scene_builder b(file, classes, options);
  std::string text;
  if (!read_text(file, text)) {
    // The caller still gets a result: an empty scene and this one error.
    b.file_error("cannot read the scene file");
    return b.finish();
  }
  // Reading the file accounts for the first tenth; run goes on from there and reports 0.2 next.
  b.reached(0.1f);
  return b.run(text);
}

load_result load_scene_file(const std::filesystem::path& file, const class_registry& classes,
                            const load_progress& progress) {
  return load_scene_file(file, classes, load_options{progress, {}});
}

}  // namespace bq

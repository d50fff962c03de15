// Object entries of a scene file as the loader builds them: each entry read
// and checked once, its template applied, and every value still tied to the
// file and JSON pointer it came from so that problems point where the author
// wrote it, and relative paths start from that file's folder.
//
// Templates merge deeply and the instance wins: plain keys are replaced, "mesh"
// is merged key by key, "components" are matched by "type" (in order, for
// repeated types) and their "fields" merged, and "children" are appended after
// the template's. A template may itself use a template; cycles are errors.
// An {"include": file} entry in an "objects" or "children" array stands for the
// objects of that file, read where it stands.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bq {

// One scene file of a load: the name its problems are reported under and the
// folder its relative paths start from.
struct scene_source {
  std::string file;
  std::filesystem::path dir;
};

// A value in a scene file and where it is.
struct located {
  const nlohmann::json* value = nullptr;
  std::string pointer;
  const scene_source* source = nullptr;  // the file it was written in
  explicit operator bool() const { return value != nullptr; }

  // A member or an element of this value, in the same file.
  located member(std::string_view key, const nlohmann::json& member_value) const;
  located element(std::size_t index) const;
};

struct component_plan {
  std::string type;  // empty when the entry has no usable type
  located type_value;
  located enabled;
  std::vector<std::pair<std::string, located>> fields;
};

struct object_plan {
  bool valid = false;  // false when the entry is not an object at all
  located entry;
  located name, position, rotation, scale, active, material, gltf;
  located mesh, mesh_gltf, mesh_node, mesh_primitive;  // "mesh" and its keys
  std::vector<component_plan> components;
  std::vector<object_plan> children;
};

// Every template of a load by name, from whichever file defines it.
using template_table = std::map<std::string, located, std::less<>>;

class object_reader {
 public:
  using report_fn = std::function<void(const located& where, std::string message)>;
  // The "objects" array of the file an include entry names; empty when the
  // include failed (the loader has reported why) or the file has no objects.
  using include_fn = std::function<located(const nlohmann::json& entry)>;

  object_reader(const template_table& templates, report_fn report, include_fn include);

  // Reads the entries of an "objects" or "children" array, with their
  // templates applied, into `out`; an include entry adds its file's objects.
  void read_list(const located& list, std::vector<object_plan>& out);
  // Reads one object entry and its children.
  object_plan read(const located& entry);

 private:
  component_plan read_component(const located& entry);
  void read_mesh(const located& mesh, object_plan& plan);
  // The template expanded, once per load; nullptr when unknown or in a cycle.
  const object_plan* template_plan(const located& use);

  const template_table& templates_;
  report_fn report_;
  include_fn include_;
  std::map<std::string, object_plan, std::less<>> expanded_;
  std::vector<std::string> expanding_;
};

// Whether an object entry is an include entry.
bool is_include(const nlohmann::json& entry);

}  // namespace bq

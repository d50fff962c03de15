// Object entries of a scene file as the loader builds them: each entry read
// and checked once, its template applied, and every value still tied to the
// JSON pointer it came from so that problems point where the author wrote it.
//
// Templates merge deeply and the instance wins: plain keys are replaced, "mesh"
// is merged key by key, "components" are matched by "type" (in order, for
// repeated types) and their "fields" merged, and "children" are appended after
// the template's. A template may itself use a template; cycles are errors.
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace bq {

// A value in the scene file and where it is.
struct located {
  const nlohmann::json* value = nullptr;
  std::string pointer;
  explicit operator bool() const { return value != nullptr; }
};

struct component_plan {
  std::string type;  // empty when the entry has no usable type
  located type_value;
  located enabled;
  std::vector<std::pair<std::string, located>> fields;
};

struct object_plan {
  bool valid = false;  // false when the entry is not an object at all
  std::string pointer;
  located name, position, rotation, scale, active, material, gltf;
  located mesh, mesh_gltf, mesh_node, mesh_primitive;  // "mesh" and its keys
  std::vector<component_plan> components;
  std::vector<object_plan> children;
};

class object_reader {
 public:
  using report_fn = std::function<void(const std::string& pointer, std::string message)>;
  // templates: the scene file's "templates" object, or nullptr.
  object_reader(const nlohmann::json* templates, report_fn report);

  // Reads an object entry and its children, with their templates applied.
  object_plan read(const nlohmann::json& entry, const std::string& pointer);

 private:
  component_plan read_component(const nlohmann::json& entry, const std::string& pointer);
  void read_mesh(const located& mesh, object_plan& plan);
  // The template expanded, once per load; nullptr when unknown or in a cycle.
  const object_plan* template_plan(const located& use);

  const nlohmann::json* templates_;
  report_fn report_;
  std::map<std::string, object_plan, std::less<>> expanded_;
  std::vector<std::string> expanding_;
};

}  // namespace bq

/*
 * Turns the JSON entries of an object list into object plans, expanding includes and templates on
 * the way. Plans mostly hold located values, which pair a pointer into the JSON with where it was
 * written, so the documents must outlive them. Problems go to the report callback and reading
 * carries on with what is left. read calls template_plan for an object's template, which calls
 * read again for the definition, and merge then lays the object's own values over the result.
 */
#include "platform/content/object_plan.h"

#include <algorithm>

#include "platform/content/field_codec.h"
#include "platform/core/content_error.h"

namespace bq {

using nlohmann::json;

namespace {

// A value the instance did not write leaves the template's in place.
void take(located& base, located& over) {
  if (over) base = std::move(over);
}

void merge_component(component_plan& base, component_plan& over) {
  take(base.type_value, over.type_value);
  take(base.enabled, over.enabled);
  // A field is replaced whole, never merged inside: an instance's array or object takes the place
  // of the template's. Fields the template lacks are appended after its own.
  for (auto& [key, value] : over.fields) {
    auto it = std::find_if(base.fields.begin(), base.fields.end(),
                           [&key = key](auto& f) { return f.first == key; });
    if (it != base.fields.end())
      it->second = std::move(value);
    else
      base.fields.emplace_back(key, std::move(value));
  }
}

// The template's plan with the instance's laid over it.
object_plan merge(object_plan base, object_plan over) {
  // The entry is the instance's, while each value taken from the template keeps its own location,
  // so a problem can be traced to where that value was written.
  base.valid = over.valid;
  base.entry = std::move(over.entry);
  // The parts of a mesh are taken one by one: over a template's {"gltf": "a.glb", "node": "x"}, an
  // instance's {"node": "y"} gives node y of a.glb.
  for (auto member :
       {&object_plan::name, &object_plan::position, &object_plan::rotation, &object_plan::scale,
        &object_plan::active, &object_plan::material, &object_plan::gltf, &object_plan::mesh,
        &object_plan::mesh_gltf, &object_plan::mesh_node, &object_plan::mesh_primitive})
    take(base.*member, over.*member);
  // The instance's components match the template's only, never each other.
  const std::size_t from_template = base.components.size();
  // Marks template components already paired. If the template has two of one type and the instance
  // three, the first two pair in order and the third is appended.
  std::vector<char> matched(from_template);
  for (auto& c : over.components) {
    std::size_t i = 0;
    while (i < from_template && (matched[i] || base.components[i].type != c.type)) ++i;
    // A component whose type could not be read has an empty type and is kept apart instead of
    // being paired.
    if (c.type.empty() || i == from_template) {
      base.components.push_back(std::move(c));
    } else {
      matched[i] = 1;
      merge_component(base.components[i], c);
    }
  }
  // Children are not matched by name; the instance's follow the template's.
  for (auto& child : over.children) base.children.push_back(std::move(child));
  return base;
}

}  // namespace

located located::member(std::string_view key, const json& member_value) const {
  return {&member_value, pointer_to(pointer, key), source};
}

// The value must be an array and the index within it.
located located::element(std::size_t index) const {
  return {&(*value)[index], pointer_to(pointer, index), source};
}

bool is_include(const json& entry) { return entry.is_object() && entry.contains("include"); }

object_reader::object_reader(const template_table& templates, report_fn report, include_fn include)
    : templates_(templates), report_(std::move(report)), include_(std::move(include)) {}

// The objects of an include take its place in the list, so order is kept: a, an include of b and
// c, then d gives a, b, c, d. Included lists may themselves hold includes. When include_ gives
// nothing, the entry adds no objects.
void object_reader::read_list(const located& list, std::vector<object_plan>& out) {
  for (std::size_t i = 0, n = list.value->size(); i < n; ++i) {
    located entry = list.element(i);
    if (!is_include(*entry.value)) {
      out.push_back(read(entry));
    } else if (located objects = include_(*entry.value)) {
      read_list(objects, out);
    }
  }
}

object_plan object_reader::read(const located& entry) {
  object_plan plan;
  plan.entry = entry;
  const json& value_in = *entry.value;
  if (!value_in.is_object()) {
    report_(entry, "expected an object, got " + describe_json(value_in));
    return plan;
  }
  // Later problems do not clear this: an object with one bad key still gets a plan from the
  // others.
  plan.valid = true;
  // Only noted during the loop, because merging needs the instance's finished plan wherever
  // "template" stands among the keys.
  located use_template;
  for (auto& [key, value] : value_in.items()) {
    located v = entry.member(key, value);
    if (key == "name") {
      // Here and in the branches like it the value is recorded as it stands, without a look at its
      // type.
      plan.name = v;
    } else if (key == "position") {
      plan.position = v;
    } else if (key == "rotation") {
      plan.rotation = v;
    } else if (key == "scale") {
      plan.scale = v;
    } else if (key == "active") {
      plan.active = v;
    } else if (key == "material") {
      plan.material = v;
    } else if (key == "gltf") {
      plan.gltf = v;
    } else if (key == "mesh") {
      read_mesh(v, plan);
    } else if (key == "template") {
      use_template = v;
    } else if (key == "components" || key == "children") {
      if (!value.is_array()) {
        report_(v, "expected an array, got " + describe_json(value));
      } else if (key == "children") {
        read_list(v, plan.children);
      } else {
        for (std::size_t i = 0; i < value.size(); ++i)
          plan.components.push_back(read_component(v.element(i)));
      }
    } else if (key == "include") {
      // read_list takes out entries with an "include" before calling read, so this is met by an
      // entry read directly, such as a template's definition.
      report_(v, R"(an include entry belongs in an "objects" or "children" array)");
    } else {
      report_(v, "unknown key " + in_quotes(key));
    }
  }
  if (!use_template) return plan;
  if (!use_template.value->is_string()) {
    report_(use_template, "expected a template name, got " + describe_json(*use_template.value));
    return plan;
  }
  const object_plan* base = template_plan(use_template);
  // merge receives a copy of the base, so the cached plan stays unchanged for the template's next
  // use. With an unknown or cyclic template the object keeps what it wrote itself.
  return base ? merge(*base, std::move(plan)) : plan;
}

component_plan object_reader::read_component(const located& entry) {
  component_plan c;
  if (!entry.value->is_object()) {
    report_(entry, "expected a component object, got " + describe_json(*entry.value));
    return c;
  }
  for (auto& [key, value] : entry.value->items()) {
    located v = entry.member(key, value);
    if (key == "type") {
      if (value.is_string() && !value.get_ref<const std::string&>().empty()) {
        // Set together with type_value, and only for a non-empty string.
        c.type = value.get<std::string>();
        c.type_value = v;
      } else {
        report_(v, "expected a component type name, got " + describe_json(value));
      }
    } else if (key == "enabled") {
      c.enabled = v;
    } else if (key == "fields") {
      if (!value.is_object()) {
        report_(v, "expected an object of field values, got " + describe_json(value));
        continue;
      }
      for (auto& [name, field] : value.items()) c.fields.emplace_back(name, v.member(name, field));
    } else {
      report_(v, "unknown key " + in_quotes(key));
    }
  }
  // Tests for the key, not for a usable type, so a malformed type is not also reported as missing.
  if (!entry.value->contains("type")) report_(entry, "a component needs a \"type\"");
  return c;
}

void object_reader::read_mesh(const located& mesh, object_plan& plan) {
  // Recorded before the shape is checked, so the plan shows that a mesh was written even if it is
  // malformed.
  plan.mesh = mesh;
  if (!mesh.value->is_object()) {
    report_(mesh, R"(expected {"gltf": file, "node": name} or {"primitive": name}, got )" +
                      describe_json(*mesh.value));
    return;
  }
  for (auto& [key, value] : mesh.value->items()) {
    located v = mesh.member(key, value);
    if (key == "gltf")
      plan.mesh_gltf = v;
    else if (key == "node")
      plan.mesh_node = v;
    else if (key == "primitive")
      plan.mesh_primitive = v;
    else
      report_(v, "unknown key " + in_quotes(key));
  }
}

// Expands each template at most once and keeps the result by name. The value must already be known
// to be a string.
const object_plan* object_reader::template_plan(const located& use) {
  const auto& name = use.value->get_ref<const std::string&>();
  auto defined = templates_.find(name);
  if (defined == templates_.end()) {
    report_(use, "unknown template " + in_quotes(name));
    return nullptr;
  }
  if (auto it = expanded_.find(name); it != expanded_.end()) return &it->second;
  // A name still being expanded has been reached again through its own definition. If a uses b and
  // b uses a, expanding_ holds a, b and the message reads "a -> b -> a".
  if (auto at = std::find(expanding_.begin(), expanding_.end(), name); at != expanding_.end()) {
    std::string chain;
    for (; at != expanding_.end(); ++at) chain += *at + " -> ";
    report_(use, "template cycle: " + chain + name);
    return nullptr;
  }
  // Must come before read, which can return here through the definition's own template or its
  // children; without the name on the stack a cycle would recurse without end.
  expanding_.push_back(name);
  object_plan plan = read(defined->second);
  expanding_.pop_back();
  return &expanded_.emplace(name, std::move(plan)).first->second;
}

}  // namespace bq

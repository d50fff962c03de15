#include "platform/content/object_plan.h"

#include <algorithm>

#include "platform/content/content_error.h"
#include "platform/content/field_codec.h"

namespace bq {

using nlohmann::json;

namespace {

void take(located& base, located& over) {
  if (over) base = std::move(over);
}

void merge_component(component_plan& base, component_plan& over) {
  take(base.type_value, over.type_value);
  take(base.enabled, over.enabled);
  for (auto& [key, value] : over.fields) {
    auto it = std::find_if(base.fields.begin(), base.fields.end(),
                           [&](auto& f) { return f.first == key; });
    if (it != base.fields.end())
      it->second = std::move(value);
    else
      base.fields.emplace_back(key, std::move(value));
  }
}

// The template's plan with the instance's laid over it.
object_plan merge(object_plan base, object_plan over) {
  base.valid = over.valid;
  base.pointer = std::move(over.pointer);
  for (auto member :
       {&object_plan::name, &object_plan::position, &object_plan::rotation, &object_plan::scale,
        &object_plan::active, &object_plan::material, &object_plan::gltf, &object_plan::mesh,
        &object_plan::mesh_gltf, &object_plan::mesh_node, &object_plan::mesh_primitive})
    take(base.*member, over.*member);
  std::vector<char> matched(base.components.size());
  for (auto& c : over.components) {
    std::size_t i = 0;
    while (i < base.components.size() && (matched[i] || base.components[i].type != c.type)) ++i;
    if (c.type.empty() || i == base.components.size()) {
      base.components.push_back(std::move(c));
    } else {
      matched[i] = 1;
      merge_component(base.components[i], c);
    }
  }
  for (auto& child : over.children) base.children.push_back(std::move(child));
  return base;
}

}  // namespace

object_reader::object_reader(const json* templates, report_fn report)
    : templates_(templates), report_(std::move(report)) {}

object_plan object_reader::read(const json& entry, const std::string& pointer) {
  object_plan plan;
  plan.pointer = pointer;
  if (!entry.is_object()) {
    report_(pointer, "expected an object, got " + describe_json(entry));
    return plan;
  }
  plan.valid = true;
  located use_template;
  for (auto& [key, value] : entry.items()) {
    located v{&value, pointer_to(pointer, key)};
    if (key == "name") {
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
        report_(v.pointer, "expected an array, got " + describe_json(value));
        continue;
      }
      for (std::size_t i = 0; i < value.size(); ++i) {
        std::string at = pointer_to(v.pointer, i);
        if (key == "components")
          plan.components.push_back(read_component(value[i], at));
        else
          plan.children.push_back(read(value[i], at));
      }
    } else {
      report_(v.pointer, "unknown key " + in_quotes(key));
    }
  }
  if (!use_template) return plan;
  if (!use_template.value->is_string()) {
    report_(use_template.pointer,
            "expected a template name, got " + describe_json(*use_template.value));
    return plan;
  }
  const object_plan* base = template_plan(use_template);
  return base ? merge(*base, std::move(plan)) : plan;
}

component_plan object_reader::read_component(const json& entry, const std::string& pointer) {
  component_plan c;
  if (!entry.is_object()) {
    report_(pointer, "expected a component object, got " + describe_json(entry));
    return c;
  }
  for (auto& [key, value] : entry.items()) {
    located v{&value, pointer_to(pointer, key)};
    if (key == "type") {
      if (value.is_string() && !value.get_ref<const std::string&>().empty()) {
        c.type = value.get<std::string>();
        c.type_value = v;
      } else {
        report_(v.pointer, "expected a component type name, got " + describe_json(value));
      }
    } else if (key == "enabled") {
      c.enabled = v;
    } else if (key == "fields") {
      if (!value.is_object()) {
        report_(v.pointer, "expected an object of field values, got " + describe_json(value));
        continue;
      }
      for (auto& [name, field] : value.items())
        c.fields.emplace_back(name, located{&field, pointer_to(v.pointer, name)});
    } else {
      report_(v.pointer, "unknown key " + in_quotes(key));
    }
  }
  if (!entry.contains("type")) report_(pointer, "a component needs a \"type\"");
  return c;
}

void object_reader::read_mesh(const located& mesh, object_plan& plan) {
  plan.mesh = mesh;
  if (!mesh.value->is_object()) {
    report_(mesh.pointer, R"(expected {"gltf": file, "node": name} or {"primitive": name}, got )" +
                              describe_json(*mesh.value));
    return;
  }
  for (auto& [key, value] : mesh.value->items()) {
    located v{&value, pointer_to(mesh.pointer, key)};
    if (key == "gltf")
      plan.mesh_gltf = v;
    else if (key == "node")
      plan.mesh_node = v;
    else if (key == "primitive")
      plan.mesh_primitive = v;
    else
      report_(v.pointer, "unknown key " + in_quotes(key));
  }
}

const object_plan* object_reader::template_plan(const located& use) {
  const auto& name = use.value->get_ref<const std::string&>();
  if (!templates_ || !templates_->contains(name)) {
    report_(use.pointer, "unknown template " + in_quotes(name));
    return nullptr;
  }
  if (auto it = expanded_.find(name); it != expanded_.end()) return &it->second;
  if (auto at = std::find(expanding_.begin(), expanding_.end(), name); at != expanding_.end()) {
    std::string chain;
    for (; at != expanding_.end(); ++at) chain += *at + " -> ";
    report_(use.pointer, "template cycle: " + chain + name);
    return nullptr;
  }
  expanding_.push_back(name);
  object_plan plan = read(templates_->at(name), pointer_to("/templates", name));
  expanding_.pop_back();
  return &expanded_.emplace(name, std::move(plan)).first->second;
}

}  // namespace bq

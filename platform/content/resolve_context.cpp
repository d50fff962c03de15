/*
 * Resolves the references in content values against one load's state, object names through the
 * scene and material names through a map of shared pointers, so an object or a material has to
 * exist before a value naming it is resolved.
 */
#include "platform/content/resolve_context.h"

#include "platform/content/field_codec.h"
#include "platform/scene/scene.h"

namespace bq {

resolve_context::resolve_context(bq::scene& target, std::filesystem::path base_dir)
    : scene_(&target), base_dir_(std::move(base_dir)) {}

std::string resolve_context::resolve_object(const nlohmann::json& value, scene_object*& out) const {
  out = nullptr;
  if (value.is_null()) return {};
  if (!value.is_string()) return "expected an object name, got " + describe_json(value);
  const auto& name = value.get_ref<const std::string&>();
  if (name.empty()) return {};
  out = scene_->find_any(name);
  return out ? std::string{} : "no object named " + in_quotes(name);
}

void resolve_context::add_material(std::shared_ptr<material> m) {
  // The name is copied out before m is moved from; storing under a name already present replaces
  // the earlier material.
  std::string key = m->name;
  materials_[std::move(key)] = std::move(m);
}

std::shared_ptr<material> resolve_context::find_material(std::string_view name) const {
  auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : it->second;
}

}  // namespace bq

/*
 * Carries out what the class tables declare: sets fields, checks and calls operations, creates
 * components and finds entries by name. Problems come back as strings, with the empty string
 * meaning success, and an operation's argument is checked before its call runs.
 */
#include "platform/content/reflection.h"

#include <algorithm>

namespace bq {

std::string field_info::set(component& c, const nlohmann::json& value, resolve_context& ctx) const {
  if (state()) return name_ + " is state the component keeps for itself; content cannot set it";
  auto error = set_(c, value, ctx);
  if (error.empty() && after_set_) after_set_(c);
  return error;
}

// The single argument among args, or nullptr for none.
static const nlohmann::json* argument_in(const nlohmann::json& args) {
  if (args.is_null() || (args.is_array() && args.empty())) return nullptr;
  return args.is_array() ? &args[0] : &args;
}

std::string operation_info::check(const nlohmann::json& args) const {
  // null and [] count as 0 arguments, a bare "a" as 1, ["a", "b"] as 2.
  std::size_t given = args.is_null() ? 0 : args.is_array() ? args.size() : 1;
  if (given != arity_) {
    std::string wanted = arity_ == 0 ? "no arguments" : "1 argument";
    return name_ + " takes " + wanted + ", got " + std::to_string(given);
  }
  // The count matched, so with arity 1 argument_in cannot return nullptr here.
  return arity_ == 1 ? check_argument_(*argument_in(args)) : std::string{};
}

std::string operation_info::invoke(component& c, const nlohmann::json& args) const {
  // call_ ignores read errors in its argument, so the check has to come first.
  if (auto error = check(args); !error.empty()) return error;
  return call_(c, argument_in(args));
}

component& component_class::create(scene_object& o) const {
  if (existing_)
    if (component* had = existing_(o)) return *had;
  // Needed components go on before create_, so the new component is added to an object that
  // already has them.
  for (auto need : needs_) need(o);
  return create_(o);
}

template <class Info>
static const Info* find_named(const std::vector<Info>& list, std::string_view name) {
  // If a table declares a name twice, the first entry is the one found.
  auto it = std::find_if(list.begin(), list.end(), [&](const Info& i) { return i.name() == name; });
  return it == list.end() ? nullptr : &*it;
}

const field_info* component_class::field(std::string_view name) const {
  return find_named(fields_, name);
}

const operation_info* component_class::operation(std::string_view name) const {
  return find_named(operations_, name);
}

component_class& class_registry::insert(std::string name, component& (*create)(scene_object&)) {
  auto c = std::make_unique<component_class>();
  c->name_ = name;
  c->create_ = create;
  // The current size is the index the new class gets if it is pushed. A repeated name keeps its
  // old index, and so its place in all(), but the earlier component_class is destroyed, so
  // pointers to it must not be kept.
  auto [it, added] = index_.try_emplace(std::move(name), classes_.size());
  if (added)
    classes_.push_back(std::move(c));
  else
    classes_[it->second] = std::move(c);
  return *classes_[it->second];
}

const component_class* class_registry::find(std::string_view name) const {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : classes_[it->second].get();
}

std::vector<const component_class*> class_registry::all() const {
  std::vector<const component_class*> out;
  for (auto& c : classes_) out.push_back(c.get());
  return out;
}

}  // namespace bq

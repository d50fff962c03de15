/*
 * Reads UI field values from JSON and writes them back. Fonts and sprites are looked up by name in
 * the tables the load's store already holds, so those must be read before the fields. A button
 * binding is resolved while loading, from object to component to class to operation, and its
 * arguments are checked; what remains is a closure that looks up no names when called. Readers
 * return an empty string on success and a message otherwise.
 */
#include "platform/content/ui_codecs.h"

#include "platform/content/reflection.h"
#include "platform/content/ui_assets.h"

namespace bq {

using nlohmann::json;

namespace {

// A named asset of a table; "" and null are none.
template <class T>
std::string read_named(const json& j, std::shared_ptr<const T>& out, const char* what,
                       const std::map<std::string, std::shared_ptr<const T>, std::less<>>& table) {
  if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) {
    out = nullptr;
    return {};
  }
  if (!j.is_string()) return std::string("expected a ") + what + " name, got " + describe_json(j);
  auto it = table.find(j.get_ref<const std::string&>());
  if (it == table.end()) return std::string("unknown ") + what + " " + j.dump();
  out = it->second;
  return {};
}

// Writes the table key the asset was stored under, so reading it back against the same tables
// finds it again; a null asset becomes JSON null, which the reader takes as none.
template <class T>
json name_of(const std::shared_ptr<const T>& asset) {
  return asset ? json(asset->name) : json(nullptr);
}

}  // namespace

std::string field_codec<std::shared_ptr<const font>>::read(const json& j,
                                                           std::shared_ptr<const font>& out,
                                                           resolve_context& ctx) {
  return read_named(j, out, "font", ctx.store<ui_assets>().fonts);
}
json field_codec<std::shared_ptr<const font>>::write(const std::shared_ptr<const font>& f) {
  return name_of(f);
}

std::string field_codec<std::shared_ptr<const sprite>>::read(const json& j,
                                                             std::shared_ptr<const sprite>& out,
                                                             resolve_context& ctx) {
  return read_named(j, out, "sprite", ctx.store<ui_assets>().sprites);
}
json field_codec<std::shared_ptr<const sprite>>::write(const std::shared_ptr<const sprite>& s) {
  return name_of(s);
}

std::string field_codec<bound_call>::read(const json& j, bound_call& out, resolve_context& ctx) {
  const char* shape = R"({"object": name, "component": class, "method": operation, "args": [...]})";
  if (!j.is_object()) return std::string("expected ") + shape + ", got " + describe_json(j);
  // Filled apart from `out`, so a binding that fails at any later step leaves the field as it was.
  bound_call call;
  for (auto& [key, value] : j.items()) {
    std::string* text = key == "object"      ? &call.object
                        : key == "component" ? &call.component
                        : key == "method"    ? &call.method
                                             : nullptr;
    if (text) {
      if (auto e = read_value(value, *text); !e.empty()) return in_quotes(key) + ": " + e;
    } else if (key == "args") {
      if (!value.is_array()) return R"("args": expected an array, got )" + describe_json(value);
      call.args = value;
    } else {
      return "unknown key " + in_quotes(key);
    }
  }
  // Tests presence, not content: an empty object name gets past this and is left to resolve_object
  // and the null test after it.
  for (auto* key : {"object", "method"})
    if (!j.contains(key)) return std::string("a binding needs ") + in_quotes(key);

  scene_object* o = nullptr;
  if (auto e = ctx.resolve_object(call.object, o); !e.empty()) return e;
  if (!o) return "a binding needs an object";
  // Without a component the call is the object's own: showing or hiding it,
  // which panels and modes that no component switches need.
  if (!j.contains("component")) {
    if (call.method != object_set_active)
      return std::string("a binding without \"component\" calls ") + in_quotes(object_set_active) +
             ", not " + in_quotes(call.method);
    // The size test guards the [0], and the type test guards get<bool>() below, which throws on
    // any other JSON type.
    if (call.args.size() != 1 || !call.args[0].is_boolean())
      return std::string(object_set_active) + " takes one argument, true or false";
    // Captures a ref and asks it again at each call; when it yields null, the call does nothing.
    call.invoke = [target = ref<scene_object>(o), show = call.args[0].get<bool>()] {
      if (auto* t = target.get()) t->set_active(show);
    };
    out = std::move(call);
    return {};
  }
  component* target = o->get_component(call.component);
  if (!target) return "object " + in_quotes(o->name) + " has no " + call.component;
  // A load with no registry ends in the same message as an unregistered class.
  const component_class* cls = ctx.classes() ? ctx.classes()->find(call.component) : nullptr;
  if (!cls) return call.component + " is not a class content knows";
  const operation_info* op = cls->operation(call.method);
  if (!op)
    return call.component + " of object " + in_quotes(o->name) + " has no operation " +
           in_quotes(call.method);
  // Arguments are checked once, here; the closure passes them on at each call without another
  // check.
  if (auto e = op->check(call.args); !e.empty())
    return call.component + "." + call.method + " of object " + in_quotes(o->name) + ": " + e;

  // The operation is copied: the call must not depend on the registry outliving the scene.
  call.invoke = [target = ref<component>(target), op = *op, args = call.args] {
    if (auto* t = target.get()) op.invoke(*t, args);
  };
  // The closure took a copy of the arguments, so `call.args` still holds them for write.
  out = std::move(call);
  return {};
}

// An empty component marks a call on the object itself. Its key must be left out, since read goes
// by whether the key exists and would look for a component even if the name were empty.
json field_codec<bound_call>::write(const bound_call& c) {
  if (c.component.empty()) return {{"object", c.object}, {"method", c.method}, {"args", c.args}};
  return {{"object", c.object}, {"component", c.component}, {"method", c.method}, {"args", c.args}};
}

}  // namespace bq

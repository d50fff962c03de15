// Component classes as content sees them. Each class declares once, in a short
// table beside it, the fields a scene file may set, the state a script may read
// but content not set, and the operations a button or a script may call; the
// content key is the C++ member's own name:
//   // kmain.h:    static void describe(bq::class_builder<kmain>& b);
//   void kmain::describe(bq::class_builder<kmain>& b) {
//     BQ_FIELD(b, objectname);
//     BQ_FIELD(b, smothzoom).on_set(&kmain::zoom_changed);  // runs after each set
//     BQ_STATE(b, lastpart);                                  // read, never set
//     BQ_OP(b, hide);                                         // void hide()
//     BQ_OP(b, setobjdetails);                                // void setobjdetails(std::string)
//   }
// Field types are those field_codec knows. An operation takes no argument or one
// std::string (by value or const reference), float, int or bool. A table may
// also say that the class needs another on its object (b.needs<rect_transform>())
// or that an object holds at most one (b.one_per_object()).
// Registration is explicit: class_registry::add<kmain>() in a register function.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/content/field_codec.h"
#include "platform/content/resolve_context.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace bq {

template <class T>
class class_builder;

// How a script reads a value back: as content writes it, except that a
// reference gives its target's scene path, since names repeat in a scene.
template <class V>
struct script_value {
  static nlohmann::json write(const V& v) { return field_codec<V>::write(v); }
};
template <class T>
struct script_value<ref<T>> {
  static nlohmann::json write(const ref<T>& r) {
    if (!r) return nullptr;
    if constexpr (std::is_same_v<T, scene_object>)
      return r->path();
    else
      return r->object().path();
  }
};
template <class T>
struct script_value<std::vector<T>> {
  static nlohmann::json write(const std::vector<T>& v) {
    auto a = nlohmann::json::array();
    for (const auto& item : v) a.push_back(script_value<T>::write(item));
    return a;
  }
};

class field_info {
 public:
  const std::string& name() const { return name_; }
  // The value as content writes it; null for a component of another class. A
  // state field, which content never writes, gives what read gives.
  nlohmann::json get(const component& c) const { return get_(c); }
  // The value as a script reads it (script_value); null for another class.
  nlohmann::json read(const component& c) const { return read_(c); }
  // State the component keeps for itself: readable, but content cannot set it.
  bool state() const { return !set_; }
  // Sets the value, then runs the field's post-set hook. Returns "" or the
  // error, in which case the field keeps its value and no hook runs.
  std::string set(component& c, const nlohmann::json& value, resolve_context& ctx) const;

 private:
  template <class T>
  friend class class_builder;
  std::string name_;
  std::function<nlohmann::json(const component&)> get_;
  std::function<nlohmann::json(const component&)> read_;
  std::function<std::string(component&, const nlohmann::json&, resolve_context&)> set_;
  std::function<void(component&)> after_set_;
};

class operation_info {
 public:
  const std::string& name() const { return name_; }
  std::size_t arity() const { return arity_; }
  // Calls the operation with arguments from JSON: an array, null for none, or a
  // single value for one. Returns "" or the error, in which case nothing is called.
  std::string invoke(component& c, const nlohmann::json& args) const;
  // The error invoke would give for these arguments, without calling anything.
  std::string check(const nlohmann::json& args) const;

 private:
  template <class T>
  friend class class_builder;
  std::string name_;
  std::size_t arity_ = 0;
  std::function<std::string(const nlohmann::json&)> check_argument_;  // for arity 1
  std::function<std::string(component&, const nlohmann::json*)> call_;
};

class component_class {
 public:
  const std::string& name() const { return name_; }
  const field_info* field(std::string_view name) const;
  const operation_info* operation(std::string_view name) const;
  const std::vector<field_info>& fields() const { return fields_; }
  const std::vector<operation_info>& operations() const { return operations_; }
  // A new component of this class on o, added the way that enrolls its hooks,
  // after any component the class needs that o lacks. For a class an object
  // holds at most one of, the one o already has.
  component& create(scene_object& o) const;

 private:
  template <class T>
  friend class class_builder;
  friend class class_registry;
  std::string name_;
  std::vector<field_info> fields_;
  std::vector<operation_info> operations_;
  component& (*create_)(scene_object&) = nullptr;
  component* (*existing_)(scene_object&) = nullptr;
  std::vector<void (*)(scene_object&)> needs_;
};

template <class A>
concept operation_argument =
    (std::is_same_v<std::remove_cvref_t<A>, std::string> ||
     std::is_same_v<std::remove_cvref_t<A>, float> || std::is_same_v<std::remove_cvref_t<A>, int> ||
     std::is_same_v<std::remove_cvref_t<A>, bool>)&&(!std::is_reference_v<A> ||
                                                     std::is_const_v<std::remove_reference_t<A>>);

// Fills a component_class from a class's table.
template <class T>
class class_builder {
 public:
  using type = T;
  explicit class_builder(component_class& c) : class_(&c) {}

  class field_options {
   public:
    // Runs after every successful set of this field.
    field_options& on_set(void (T::*hook)()) {
      class_->fields_[index_].after_set_ = [hook](component& c) { (static_cast<T&>(c).*hook)(); };
      return *this;
    }

   private:
    friend class class_builder;
    field_options(component_class* c, std::size_t i) : class_(c), index_(i) {}
    component_class* class_;
    std::size_t index_;
  };

  // A data member, of T or of a base class.
  template <class V, class C>
  requires std::is_base_of_v<C, T> field_options field(std::string name, V C::*member) {
    return add_field<V>(
        std::move(name), [member](const T& t) -> const V& { return t.*member; },
        [member](T& t, V&& v) { t.*member = std::move(v); });
  }
  // A value behind a getter and a setter.
  template <class G, class S>
  field_options property(std::string name, G getter, S setter) {
    using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
    return add_field<V>(
        std::move(name), [getter](const T& t) -> V { return std::invoke(getter, t); },
        [setter](T& t, V&& v) { std::invoke(setter, t, std::move(v)); });
  }

  // State the component keeps for itself, by a data member or a getter: scripts
  // read it, and content that sets it is refused.
  template <class G>
  void state(std::string name, G getter) {
    using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
    field_info f;
    f.name_ = std::move(name);
    f.read_ = [getter](const component& c) -> nlohmann::json {
      auto* t = dynamic_cast<const T*>(&c);
      return t ? script_value<V>::write(std::invoke(getter, *t)) : nlohmann::json();
    };
    f.get_ = f.read_;
    class_->fields_.push_back(std::move(f));
  }

  // Content that adds this class to an object adds an R first when it has none.
  template <class R>
  void needs() {
    class_->needs_.push_back([](scene_object& o) {
      if (!o.get_component<R>()) o.add_component<R>();
    });
  }
  // An object holds at most one; content adding another sets the one it has.
  void one_per_object() {
    class_->existing_ = [](scene_object& o) -> component* { return o.get_component<T>(); };
  }

  template <class R, class C>
  requires std::is_base_of_v<C, T>
  void operation(std::string name, R (C::*fn)()) {
    add_operation<void>(std::move(name), [fn](T& t) { (t.*fn)(); });
  }
  template <class R, class C>
  requires std::is_base_of_v<C, T>
  void operation(std::string name, R (C::*fn)() const) {
    add_operation<void>(std::move(name), [fn](T& t) { (t.*fn)(); });
  }
  template <class R, class C, operation_argument A>
  requires std::is_base_of_v<C, T>
  void operation(std::string name, R (C::*fn)(A)) {
    add_operation<A>(std::move(name), [fn](T& t, const std::remove_cvref_t<A>& a) { (t.*fn)(a); });
  }
  template <class R, class C, operation_argument A>
  requires std::is_base_of_v<C, T>
  void operation(std::string name, R (C::*fn)(A) const) {
    add_operation<A>(std::move(name), [fn](T& t, const std::remove_cvref_t<A>& a) { (t.*fn)(a); });
  }

 private:
  static std::string wrong_class() { return "not a " + std::string(T::type_name); }

  template <class V, class Get, class Set>
  field_options add_field(std::string name, Get get, Set set) {
    field_info f;
    f.name_ = std::move(name);
    f.get_ = [get](const component& c) -> nlohmann::json {
      auto* t = dynamic_cast<const T*>(&c);
      return t ? field_codec<V>::write(get(*t)) : nlohmann::json();
    };
    f.read_ = [get](const component& c) -> nlohmann::json {
      auto* t = dynamic_cast<const T*>(&c);
      return t ? script_value<V>::write(get(*t)) : nlohmann::json();
    };
    f.set_ = [set](component& c, const nlohmann::json& j, resolve_context& ctx) -> std::string {
      auto* t = dynamic_cast<T*>(&c);
      if (!t) return wrong_class();
      V v{};
      if (auto error = field_codec<V>::read(j, v, ctx); !error.empty()) return error;
      set(*t, std::move(v));
      return {};
    };
    class_->fields_.push_back(std::move(f));
    return field_options(class_, class_->fields_.size() - 1);
  }

  // A is the argument type, void for none.
  template <class A, class Call>
  void add_operation(std::string name, Call call) {
    operation_info op;
    op.name_ = std::move(name);
    op.arity_ = std::is_void_v<A> ? 0 : 1;
    if constexpr (!std::is_void_v<A>)
      op.check_argument_ = [op_name = op.name_](const nlohmann::json& arg) -> std::string {
        std::remove_cvref_t<A> v{};
        auto error = read_value(arg, v);
        return error.empty() ? error : "argument 1 of " + op_name + ": " + error;
      };
    // The argument has been checked by then.
    op.call_ = [call](component& c, const nlohmann::json* arg) -> std::string {
      auto* t = dynamic_cast<T*>(&c);
      if (!t) return wrong_class();
      if constexpr (std::is_void_v<A>) {
        call(*t);
      } else {
        std::remove_cvref_t<A> v{};
        read_value(*arg, v);
        call(*t, v);
      }
      return {};
    };
    class_->operations_.push_back(std::move(op));
  }

  component_class* class_;
};

// Declares a field keyed by the member's name.
#define BQ_FIELD(builder, member) \
  (builder).field(#member, &std::remove_reference_t<decltype(builder)>::type::member)
// Declares a state field keyed by the member's name.
#define BQ_STATE(builder, member) \
  (builder).state(#member, &std::remove_reference_t<decltype(builder)>::type::member)
// Declares an operation named after the member function.
#define BQ_OP(builder, function) \
  (builder).operation(#function, &std::remove_reference_t<decltype(builder)>::type::function)

// The component classes content can name.
class class_registry {
 public:
  // Registers T with its own table, T::describe(class_builder<T>&), if it has one.
  template <class T>
  void add() {
    if constexpr (requires(class_builder<T> & b) { T::describe(b); })
      add<T>(&T::describe);
    else
      add<T>(nullptr);
  }
  // Registers T with a table written outside the class. A class registered
  // again under the same name replaces the earlier one.
  template <class T>
  void add(void (*describe)(class_builder<T>&)) {
    auto& c = insert(std::string(T::type_name),
                     [](scene_object& o) -> component& { return *o.add_component<T>(); });
    if (describe) {
      class_builder<T> b(c);
      describe(b);
    }
  }
  const component_class* find(std::string_view name) const;
  // Every class, in the order first added.
  std::vector<const component_class*> all() const;

 private:
  component_class& insert(std::string name, component& (*create)(scene_object&));
  std::vector<std::unique_ptr<component_class>> classes_;
  std::map<std::string, std::size_t, std::less<>> index_;
};

}  // namespace bq

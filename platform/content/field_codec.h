// How a content field's value is read from and written to JSON: one codec per
// C++ type. Supporting a new field type means adding a specialization, which
// the loader and the class tables then use without change:
//   template <> struct field_codec<font_asset> {
//     static std::string read(const nlohmann::json&, font_asset&, resolve_context&);  // "" or why
//     not static nlohmann::json write(const font_asset&);
//   };
// A failed read leaves the value as it was.
#pragma once

#include <concepts>
#include <cstdint>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/content/resolve_context.h"
#include "platform/core/color.h"
#include "platform/core/quat.h"
#include "platform/core/vec.h"
#include "platform/geometry/mesh.h"
#include "platform/render/material.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace bq {

// What a value is, as error messages name it: "a string", "an array of 2", "null".
std::string describe_json(const nlohmann::json& v);

// Plain values, shared by the field codecs and by operation arguments.
std::string read_value(const nlohmann::json& j, bool& out);
std::string read_value(const nlohmann::json& j, int32_t& out);
std::string read_value(const nlohmann::json& j, float& out);
std::string read_value(const nlohmann::json& j, double& out);
std::string read_value(const nlohmann::json& j, std::string& out);

// A float written as the shortest number that reads back as the same float.
nlohmann::json float_json(float v);

template <class T>
struct field_codec;

template <class T>
concept plain_value = requires(const nlohmann::json& j, T& v) {
  { read_value(j, v) } -> std::same_as<std::string>;
};

template <plain_value T>
struct field_codec<T> {
  static std::string read(const nlohmann::json& j, T& out, resolve_context&) {
    return read_value(j, out);
  }
  static nlohmann::json write(const T& v) {
    if constexpr (std::is_same_v<T, float>)
      return float_json(v);
    else
      return v;
  }
};

template <class T>
concept enumeration = std::is_enum_v<T>;

// Enumerations are written as their integer values, unless they have names.
template <enumeration T>
struct field_codec<T> {
  static std::string read(const nlohmann::json& j, T& out, resolve_context&) {
    int32_t v = 0;
    auto error = read_value(j, v);
    if (error.empty()) out = static_cast<T>(v);
    return error;
  }
  static nlohmann::json write(const T& v) { return static_cast<int64_t>(v); }
};

// The names content writes for the values of an enumeration, declared as
//   template <> struct enum_names<text_alignment> {
//     static constexpr std::pair<const char*, text_alignment> list[] = {{"upper_left", ...}, ...};
//   };
template <class T>
struct enum_names;

template <class T>
concept named_enumeration = enumeration<T> && requires {
  std::size(enum_names<T>::list);
};

// Enumerations with names are written as one of those names.
template <named_enumeration T>
struct field_codec<T> {
  static std::string read(const nlohmann::json& j, T& out, resolve_context&) {
    for (auto& [name, value] : enum_names<T>::list)
      if (j.is_string() && j.get_ref<const std::string&>() == name) {
        out = value;
        return {};
      }
    std::string known;
    for (auto& [name, value] : enum_names<T>::list)
      known += (known.empty() ? "" : ", ") + std::string(name);
    return "expected one of " + known + ", got " + (j.is_string() ? j.dump() : describe_json(j));
  }
  static nlohmann::json write(const T& v) {
    for (auto& [name, value] : enum_names<T>::list)
      if (value == v) return name;
    return nullptr;
  }
};

// Vectors and colours are arrays of numbers; a colour may leave out alpha (1).
#define BQ_DECLARE_CODEC(type)                                                       \
  template <>                                                                        \
  struct field_codec<type> {                                                         \
    static std::string read(const nlohmann::json& j, type& out, resolve_context& c); \
    static nlohmann::json write(const type& v);                                      \
  }
BQ_DECLARE_CODEC(vec2);
BQ_DECLARE_CODEC(vec3);
BQ_DECLARE_CODEC(vec4);
BQ_DECLARE_CODEC(color);
// Euler degrees [x, y, z], or {"quat": [x, y, z, w]}; written as the latter.
BQ_DECLARE_CODEC(quat);
// A material the scene file declares, by name; null for none.
BQ_DECLARE_CODEC(std::shared_ptr<material>);
// {"gltf": file, "node": name}: that glTF node's mesh. Written as the mesh's name,
// since a mesh does not remember the file it came from.
BQ_DECLARE_CODEC(std::shared_ptr<const mesh>);
#undef BQ_DECLARE_CODEC

template <class T>
struct field_codec<std::vector<T>> {
  static std::string read(const nlohmann::json& j, std::vector<T>& out, resolve_context& ctx) {
    if (!j.is_array()) return "expected an array, got " + describe_json(j);
    std::vector<T> items;
    items.reserve(j.size());
    std::string errors;
    for (std::size_t i = 0; i < j.size(); ++i) {
      T item{};
      if (auto e = field_codec<T>::read(j[i], item, ctx); !e.empty())
        errors += (errors.empty() ? "item " : "; item ") + std::to_string(i) + ": " + e;
      items.push_back(std::move(item));
    }
    if (errors.empty()) out = std::move(items);
    return errors;
  }
  static nlohmann::json write(const std::vector<T>& v) {
    auto a = nlohmann::json::array();
    for (const auto& item : v) a.push_back(field_codec<T>::write(item));
    return a;
  }
};

// References name their target object. A reference to a component class takes
// that class's component of the named object, which must have one.
template <class T>
struct field_codec<ref<T>> {
  static std::string read(const nlohmann::json& j, ref<T>& out, resolve_context& ctx) {
    scene_object* o = nullptr;
    if (auto error = ctx.resolve_object(j, o); !error.empty()) return error;
    if (!o) {
      out = nullptr;
    } else if constexpr (std::is_same_v<T, scene_object>) {
      out = o;
    } else if constexpr (std::is_same_v<T, bq::transform>) {
      out = &o->transform();
    } else {
      T* c = o->get_component<T>();
      if (!c) return "object " + in_quotes(o->name) + " has no " + std::string(T::type_name);
      out = c;
    }
    return {};
  }
  static nlohmann::json write(const ref<T>& r) {
    if (!r) return nullptr;
    if constexpr (std::is_same_v<T, scene_object>)
      return r->name;
    else
      return r->object().name;
  }
};

}  // namespace bq

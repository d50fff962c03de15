// The animator as scene files write it: codecs for its transitions and clips,
// and its table of content fields ("transitions", "clips"). The format is
// described in docs/content-format.md.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "platform/anim/animator.h"
#include "platform/content/field_codec.h"
#include "platform/content/reflection.h"

namespace bq {

template <>
struct enum_names<tween_property> {
  static constexpr std::pair<const char*, tween_property> list[] = {
      {"anchored_position", tween_property::anchored_position},
      {"alpha", tween_property::alpha},
      {"local_position", tween_property::local_position},
      {"local_euler_angles", tween_property::local_euler_angles},
      {"local_scale", tween_property::local_scale}};
};

template <>
struct enum_names<easing> {
  static constexpr std::pair<const char*, easing> list[] = {{"linear", easing::linear},
                                                            {"smooth", easing::smooth}};
};

template <>
struct field_codec<flag_transition> {
  static std::string read(const nlohmann::json& j, flag_transition& out, resolve_context& ctx);
  static nlohmann::json write(const flag_transition& t);
};

template <>
struct field_codec<transform_clip> {
  static std::string read(const nlohmann::json& j, transform_clip& out, resolve_context& ctx);
  static nlohmann::json write(const transform_clip& c);
};

void describe_animator(class_builder<animator>& b);

}  // namespace bq

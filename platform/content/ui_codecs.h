// How content writes the UI's values: the names of its enumerations, fonts and
// sprites by their names in the scene file's tables, and button bindings
//   {"object": "Game", "component": "kmain", "method": "hide", "args": []}
// checked against the class tables when the scene loads.
#pragma once

#include <memory>
#include <utility>

#include "platform/content/field_codec.h"
#include "platform/ui/bound_call.h"
#include "platform/ui/canvas.h"
#include "platform/ui/font.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_alignment.h"

namespace bq {

template <>
struct enum_names<text_alignment> {
  static constexpr std::pair<const char*, text_alignment> list[] = {
      {"upper_left", text_alignment::upper_left},
      {"upper_center", text_alignment::upper_center},
      {"upper_right", text_alignment::upper_right},
      {"middle_left", text_alignment::middle_left},
      {"middle_center", text_alignment::middle_center},
      {"middle_right", text_alignment::middle_right},
      {"lower_left", text_alignment::lower_left},
      {"lower_center", text_alignment::lower_center},
      {"lower_right", text_alignment::lower_right}};
};

template <>
struct enum_names<image_type> {
  static constexpr std::pair<const char*, image_type> list[] = {{"simple", image_type::simple},
                                                                {"sliced", image_type::sliced}};
};

template <>
struct enum_names<canvas_scale_mode> {
  static constexpr std::pair<const char*, canvas_scale_mode> list[] = {
      {"constant_pixel_size", canvas_scale_mode::constant_pixel_size},
      {"scale_with_screen_size", canvas_scale_mode::scale_with_screen_size}};
};

template <>
struct enum_names<slider_direction> {
  static constexpr std::pair<const char*, slider_direction> list[] = {
      {"left_to_right", slider_direction::left_to_right},
      {"right_to_left", slider_direction::right_to_left},
      {"bottom_to_top", slider_direction::bottom_to_top},
      {"top_to_bottom", slider_direction::top_to_bottom}};
};

// A font or sprite of the scene file's tables, by name; null for none.
template <>
struct field_codec<std::shared_ptr<const font>> {
  static std::string read(const nlohmann::json& j, std::shared_ptr<const font>& out,
                          resolve_context& ctx);
  static nlohmann::json write(const std::shared_ptr<const font>& f);
};
template <>
struct field_codec<std::shared_ptr<const sprite>> {
  static std::string read(const nlohmann::json& j, std::shared_ptr<const sprite>& out,
                          resolve_context& ctx);
  static nlohmann::json write(const std::shared_ptr<const sprite>& s);
};

// The object must exist and have a component of the class, the class an
// operation of that name, and the arguments must suit it.
template <>
struct field_codec<bound_call> {
  static std::string read(const nlohmann::json& j, bound_call& out, resolve_context& ctx);
  static nlohmann::json write(const bound_call& c);
};

}  // namespace bq

// What the runner reads off a scene object without going through a component:
// where it is on the screen and its plain properties.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/engine.h"

namespace bq {

struct screen_rect_px {
  float x = 0, y = 0, w = 0, h = 0;  // pixels, origin bottom left
};

// The on-screen bounds of the object's mesh (or its position when it has none),
// seen through the main camera.
std::optional<screen_rect_px> screen_rect(engine& e, scene_object& o);

// active, active_self, material, collider_enabled, position, screen_rect; text,
// color, font and font_size once labels exist. Sets `error` for anything else.
nlohmann::json read_property(engine& e, scene_object& o, const std::string& name,
                             std::string& error);

}  // namespace bq

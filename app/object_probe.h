// What the runner reads off a scene object without going through a component:
// where it is on the screen and its plain properties.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/engine.h"
#include "platform/ui/rect.h"

namespace bq {

// The object's bounds on screen in pixels, origin bottom left: a UI element's
// rectangle, else its mesh (or its position when it has none) seen through the
// main camera.
std::optional<rect> screen_rect(engine& e, scene_object& o);

// active, active_self, material, collider_enabled, position, screen_rect, and for
// labels, input fields and images text, color, font and font_size. Sets `error`
// for anything else.
nlohmann::json read_property(engine& e, scene_object& o, const std::string& name,
                             std::string& error);

}  // namespace bq

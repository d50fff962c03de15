// What the runner reads off a scene object without going through a component:
// where it is on the screen and its plain properties.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>

#include "platform/engine.h"
#include "platform/ui/rect.h"

namespace bq {

// The object's bounds on screen in pixels, origin bottom left: a UI element's
// rectangle, else its mesh (or its position when it has none) seen through the
// main camera.
std::optional<rect> screen_rect(engine& e, scene_object& o);

// One plain property a script may read, with the line --help shows for it.
struct object_property {
  const char* name;
  const char* help;
  // Sets `error` when the object has nothing the property reads.
  nlohmann::json (*read)(engine& e, scene_object& o, std::string& error);
};

// Every property, in the order --help lists them.
std::span<const object_property> object_properties();

// The named property of o; sets `error` for one the object lacks or an unknown name.
nlohmann::json read_property(engine& e, scene_object& o, const std::string& name,
                             std::string& error);

}  // namespace bq

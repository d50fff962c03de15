// A call a scene file binds to a UI event: an operation of a component of a
// named object, or the object's own set_active, with fixed arguments. The content loader checks it
// against the class tables and makes `invoke`; a call whose target is gone does nothing.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace bq {

// The operation a binding without a component calls on its object.
inline constexpr const char* object_set_active = "set_active";

struct bound_call {
  std::string object;     // a name or a '/' path, as the scene file wrote it
  std::string component;  // the component's class name; empty for the object's own set_active
  std::string method;     // the operation's name
  nlohmann::json args = nlohmann::json::array();
  std::function<void()> invoke;
};

}  // namespace bq

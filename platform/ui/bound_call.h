// A call a scene file binds to a UI event: an operation of a component of a
// named object, with fixed arguments. The content loader checks it against the
// class tables and makes `invoke`; a call whose target is gone does nothing.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace bq {

struct bound_call {
  std::string object;     // a name or a '/' path, as the scene file wrote it
  std::string component;  // the component's class name
  std::string method;     // the operation's name
  nlohmann::json args = nlohmann::json::array();
  std::function<void()> invoke;
};

}  // namespace bq

// Reaches the platform's own classes, the way a phone application reaches its
// operating system's objects: make an object of a named class, call methods on
// it, read static constants and fields, and start an activity (an intent) from
// the running application. Objects on the other side are known by handles;
// arguments and plain results are small values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace bq {

// An object on the platform side; id 0 is no object (null).
struct object_handle {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const object_handle&) const = default;
};

// Nothing (std::monostate), a string, an int, a bool or an object.
using bridge_value = std::variant<std::monostate, std::string, int, bool, object_handle>;
using bridge_args = std::vector<bridge_value>;

class object_bridge {
 public:
  virtual ~object_bridge() = default;

  // A new object of a class ("android.content.Intent"), made with these constructor arguments.
  virtual object_handle create(std::string_view class_name, const bridge_args& args = {}) = 0;
  // Calls a method; its result comes back as an object (null for none).
  virtual object_handle call(object_handle target, std::string_view method,
                             const bridge_args& args = {}) = 0;
  virtual object_handle call_static(std::string_view class_name, std::string_view method,
                                    const bridge_args& args = {}) = 0;
  // A static constant of a class ("android.content.Intent", "ACTION_SEND").
  virtual bridge_value get_static(std::string_view class_name, std::string_view field) = 0;
  virtual bridge_value get_field(object_handle target, std::string_view field) = 0;
  // Starts an activity from the running application; false when it could not.
  virtual bool start_activity(object_handle intent) = 0;
};

// A value as a log line or a test shows it: nothing, "text", 12, true, object 3, null.
std::string describe(const bridge_value& v);

}  // namespace bq

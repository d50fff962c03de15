/*
 * Turns a bridge value into text by visiting the variant, with one overload for each type it can
 * hold; strings are quoted, so the string "true" differs from the bool.
 */
#include "platform/services/object_bridge.h"

#include "platform/services/json_quoted.h"

namespace bq {

std::string describe(const bridge_value& v) {
  struct visitor {
    std::string operator()(std::monostate) const { return "nothing"; }
    std::string operator()(const std::string& s) const { return json_quoted(s); }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(object_handle h) const {
      // A handle tests false at id 0: id 0 gives "null", id 3 gives "object 3".
      return h ? "object " + std::to_string(h.id) : "null";
    }
  };
  return std::visit(visitor{}, v);
}

}  // namespace bq

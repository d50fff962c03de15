// Small settings that outlive a run: integers, floats and strings by key. A key
// holds one value of one type; reading it as another type gives the default.
// Changes are kept in memory until save().
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/services/file_io.h"

namespace bq {

using preference_value = std::variant<int, float, std::string>;
using preference_map = std::map<std::string, preference_value, std::less<>>;

class preferences {
 public:
  virtual ~preferences() = default;

  virtual int get_int(std::string_view key, int fallback = 0) const = 0;
  virtual float get_float(std::string_view key, float fallback = 0) const = 0;
  virtual std::string get_string(std::string_view key, std::string_view fallback = {}) const = 0;
  virtual void set_int(std::string_view key, int value) = 0;
  virtual void set_float(std::string_view key, float value) = 0;
  virtual void set_string(std::string_view key, std::string_view value) = 0;
  virtual bool has(std::string_view key) const = 0;
  virtual void remove(std::string_view key) = 0;
  // Makes every change so far permanent.
  virtual write_result save() = 0;
};

}  // namespace bq

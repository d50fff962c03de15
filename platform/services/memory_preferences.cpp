/*
 * Typed reads and writes over one map of variants. A getter returns its fallback both for an
 * absent key and for a value of another type, because find() gives null in either case.
 */
#include "platform/services/memory_preferences.h"

namespace bq {

int memory_preferences::get_int(std::string_view key, int fallback) const {
  auto* v = find<int>(key);
  return v ? *v : fallback;
}

float memory_preferences::get_float(std::string_view key, float fallback) const {
  auto* v = find<float>(key);
  return v ? *v : fallback;
}

std::string memory_preferences::get_string(std::string_view key, std::string_view fallback) const {
  auto* v = find<std::string>(key);
  return v ? *v : std::string(fallback);
}

// Looks up by view first, so a key string is built only for a new entry. Assigning may change the
// type held: set_float() on an int key replaces the int.
void memory_preferences::put(std::string_view key, preference_value v) {
  if (auto it = values_.find(key); it != values_.end())
    it->second = std::move(v);
  else
    values_.emplace(std::string(key), std::move(v));
}

void memory_preferences::remove(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

write_result memory_preferences::save() {
  ++saves_;
  return {};
}

}  // namespace bq

// Preferences held in memory: the engine's default, and the store the file
// store builds on.
#pragma once

#include "platform/services/preferences.h"

namespace bq {

// Values in memory only; save() keeps nothing but counts the calls, so tests can
// check a component saved.
class memory_preferences : public preferences {
 public:
  int get_int(std::string_view key, int fallback = 0) const override;
  float get_float(std::string_view key, float fallback = 0) const override;
  std::string get_string(std::string_view key, std::string_view fallback = {}) const override;
  void set_int(std::string_view key, int value) override { put(key, value); }
  void set_float(std::string_view key, float value) override { put(key, value); }
  void set_string(std::string_view key, std::string_view value) override {
    put(key, std::string(value));
  }
  bool has(std::string_view key) const override { return values_.find(key) != values_.end(); }
  void remove(std::string_view key) override;
  write_result save() override;

  const preference_map& values() const { return values_; }
  int saves() const { return saves_; }

 protected:
  preference_map values_;

 private:
  void put(std::string_view key, preference_value v);
  template <class T>
  const T* find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
  }
  int saves_ = 0;
};

}  // namespace bq

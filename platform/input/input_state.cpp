/*
 * Answers queries about one frame's input by searching the lists and button flags a driver filled
 * in, changing nothing.
 */
#include "platform/input/input_state.h"

#include <algorithm>

namespace bq {

bool input_state::key_down(key k) const {
  return std::find(keys_down.begin(), keys_down.end(), k) != keys_down.end();
}
bool input_state::key_held(key k) const {
  return std::find(keys_held.begin(), keys_held.end(), k) != keys_held.end();
}

float input_state::axis(std::string_view name) const {
  if (name == "Mouse ScrollWheel") return scroll_wheel;
  if (name == "Fire1") return button("Fire1") ? 1.0f : 0.0f;
  // Unknown names read as 0 rather than failing, so a misspelled axis looks idle.
  return 0;
}

bool input_state::button(std::string_view name) const {
  return name == "Fire1" && (button_held[0] || key_held(key::left_control));
}

bool input_state::button_pressed(std::string_view name) const {
  return name == "Fire1" && (button_down[0] || key_down(key::left_control));
}

// The result points into touches and goes stale when that list is refilled.
const touch* input_state::find_touch(int finger_id) const {
  for (auto& t : touches)
    if (t.finger_id == finger_id) return &t;
  return nullptr;
}

}  // namespace bq

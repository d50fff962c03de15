// What the input looks like in one frame: touches with phases, the pointer and
// its buttons, keys and named axes. Drivers (scripted, SDL) fill it once per frame.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/vec.h"

namespace bq {

enum class touch_phase { began, moved, stationary, ended, canceled };

struct touch {
  int finger_id = 0;
  vec2 position;         // pixels, origin bottom left
  vec2 delta_position;   // movement since the last frame
  float delta_time = 0;  // seconds since this touch last changed
  int tap_count = 1;
  touch_phase phase = touch_phase::began;
};

enum class key { none, escape, enter, backspace, left, right, up, down, tab, space, left_control };

struct input_state {
  std::vector<touch> touches;
  bool touch_supported = true;

  vec2 pointer_position;
  bool pointer_present = false;
  // Mouse buttons 0 (left, or the first finger), 1 (right), 2 (middle).
  std::array<bool, 3> button_down{}, button_held{}, button_up{};

  std::vector<key> keys_down;
  std::vector<key> keys_held;
  float scroll_wheel = 0;  // wheel movement this frame, positive away from the user
  // UTF-8 typed this frame, in order; each '\b' stands for one deletion.
  std::string text_typed;

  bool key_down(key k) const;
  bool key_held(key k) const;
  // Named axes and buttons: "Mouse ScrollWheel"; "Fire1" (left button or left control).
  float axis(std::string_view name) const;
  bool button(std::string_view name) const;
  bool button_pressed(std::string_view name) const;
  const touch* find_touch(int finger_id) const;
};

}  // namespace bq

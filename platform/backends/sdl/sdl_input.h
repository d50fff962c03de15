// The desktop input driver: turns SDL's mouse, touch and keyboard events into
// the input a phone gives, with the same frame semantics as the scripted driver.
//   left button          one finger (id 0 when nothing else touches)
//   right-button drag    two fingers moving together around the cursor (a pan)
//   wheel                a short pinch around the cursor, and the "Mouse ScrollWheel" axis
//   touch screen         its own fingers, lowest free ids
//   Escape / AC Back     the back key (key::escape)
//   typed text           text_typed; Backspace adds "\b" (repeats too)
// Whoever pumps SDL's queue hands the events over one by one, so the translation
// runs on synthetic events without a window.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/input/scripted_input.h"

union SDL_Event;

namespace bq {

class sdl_input : public input_source {
 public:
  // What one wheel notch adds to the "Mouse ScrollWheel" axis, as desktops report it.
  static constexpr float axis_per_notch = 0.1f;
  // Pixels between the two fingers of a right-button pan.
  static constexpr float pan_spacing = 100;
  // The wheel pinch starts this share of the screen's shorter side apart, each
  // notch moves the fingers apart (away from the user) or together by notch_share,
  // and the fingers never come closer or further apart than the limits.
  static constexpr float pinch_start_share = 0.4f;
  static constexpr float pinch_notch_share = 0.08f;
  static constexpr float pinch_min_share = 0.1f;
  static constexpr float pinch_max_share = 0.9f;
  // Frames a notch takes to play out; the fingers lift one frame after the last move.
  static constexpr int pinch_frames = 4;

  // The window's size in SDL's event coordinates (points) and in pixels; mouse
  // positions scale by their ratio, touch positions by the pixel size.
  void set_window_size(int width, int height, int drawable_width, int drawable_height);
  // Takes one event; what is not input is ignored.
  void handle(const SDL_Event& e);
  void poll(input_state& state, double time) override;

 private:
  enum class mouse_gesture { none, drag, pan, pinch };
  struct touch_finger {
    int64_t touch_id;
    int64_t finger_id;
    int id;
  };

  vec2 mouse_pixels(int x, int y) const;
  // Touch positions arrive as 0..1 across the window, y down.
  vec2 touch_pixels(float x, float y) const;
  int free_id() const;
  void mouse_down(int button, vec2 at);
  void mouse_up(int button);
  void mouse_moved(vec2 at);
  void wheel(float notches);
  // Lifts the fingers of the mouse gesture; `cancel` for a gesture cut off (focus lost).
  void end_mouse_gesture(bool cancel);
  void move_pinch_fingers();
  void key_event(const SDL_Event& e);

  scripted_input fingers_;
  int width_ = 1, height_ = 1;
  int drawable_width_ = 1, drawable_height_ = 1;
  vec2 cursor_;

  mouse_gesture gesture_ = mouse_gesture::none;
  std::vector<int> gesture_ids_;
  vec2 pinch_center_;
  float pinch_distance_ = 0, pinch_target_ = 0;
  int pinch_steps_left_ = 0;
  bool pinch_shown_ = false;  // its fingers have been reported down

  std::vector<touch_finger> touches_;
  std::vector<key> keys_down_, keys_held_;
  // Right and middle buttons, input_state slots 1 and 2 (slot 0 follows the first finger).
  std::array<bool, 3> pressed_{}, released_{}, held_{};
};

}  // namespace bq

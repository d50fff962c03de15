/*
 * Turns SDL events into fingers, buttons and keys, gathered between frames and delivered by
 * poll(). handle() sorts the events: touches and mouse gestures both drive simulated fingers in
 * fingers_, while the other buttons and the keys collect in arrays of their own. One mouse gesture
 * runs at a time and only while no real finger is down; a touch cancels it. poll() first advances
 * a wheel pinch, then lets fingers_ fill the state, and last writes the button slots and keys on
 * top.
 */
#include "platform/backends/sdl/sdl_input.h"

#include <SDL.h>

#include <algorithm>

namespace bq {

namespace {

key key_of(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return key::escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return key::enter;
    case SDLK_BACKSPACE:
      return key::backspace;
    case SDLK_LEFT:
      return key::left;
    case SDLK_RIGHT:
      return key::right;
    case SDLK_UP:
      return key::up;
    case SDLK_DOWN:
      return key::down;
    case SDLK_TAB:
      return key::tab;
    case SDLK_SPACE:
      return key::space;
    case SDLK_LCTRL:
      return key::left_control;
    default:
      return key::none;
  }
}

// Slot in input_state's button arrays of the right and middle buttons; -1 for others.
int button_slot(uint8_t button) {
  if (button == SDL_BUTTON_RIGHT) return 1;
  if (button == SDL_BUTTON_MIDDLE) return 2;
  return -1;
}

// Keeps a key listed once, even when it goes down twice between two polls or two SDL keys map to
// it.
void add_once(std::vector<key>& keys, key k) {
  if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
}

}  // namespace

// At least 1 each, since mouse_pixels() divides by the window size.
void sdl_input::set_window_size(int width, int height, int drawable_width, int drawable_height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  drawable_width_ = std::max(1, drawable_width);
  drawable_height_ = std::max(1, drawable_height);
}

// Flips y too, as SDL counts down from the top and the result counts up from the bottom. In an
// 800x600 window with 1600x1200 pixels, the point (10, 10) becomes (21, 1179).
vec2 sdl_input::mouse_pixels(int x, int y) const {
  // The centre of the point under the cursor, which may cover several pixels.
  float sx = static_cast<float>(drawable_width_) / static_cast<float>(width_);
  float sy = static_cast<float>(drawable_height_) / static_cast<float>(height_);
  return {(static_cast<float>(x) + 0.5f) * sx,
          static_cast<float>(drawable_height_) - (static_cast<float>(y) + 0.5f) * sy};
}

vec2 sdl_input::touch_pixels(float x, float y) const {
  return {x * static_cast<float>(drawable_width_), (1 - y) * static_cast<float>(drawable_height_)};
}

// The lowest id used by neither the mouse gesture nor a touch. It reserves nothing: the caller
// must store the id before asking again, which is why two-finger gestures fill gesture_ids_ in two
// steps.
int sdl_input::free_id() const {
  for (int id = 0;; ++id) {
    bool taken = std::find(gesture_ids_.begin(), gesture_ids_.end(), id) != gesture_ids_.end() ||
                 std::any_of(touches_.begin(), touches_.end(),
                             [&](const touch_finger& t) { return t.id == id; });
    if (!taken) return id;
  }
}

void sdl_input::end_mouse_gesture(bool cancel) {
  for (int id : gesture_ids_) cancel ? fingers_.finger_cancel(id) : fingers_.finger_up(id);
  gesture_ids_.clear();
  gesture_ = mouse_gesture::none;
}

void sdl_input::mouse_down(int button, vec2 at) {
  cursor_ = at;
  if (button != SDL_BUTTON_LEFT && button != SDL_BUTTON_RIGHT) return;
  // A click or drag takes over from a wheel pinch; fingers on the screen win over the mouse.
  if (gesture_ == mouse_gesture::pinch) end_mouse_gesture(false);
  // While a drag or pan runs, a second button starts nothing, and mouse_up() ends the gesture only
  // for the button that began it.
  if (gesture_ != mouse_gesture::none || !touches_.empty()) return;
  if (button == SDL_BUTTON_LEFT) {
    gesture_ = mouse_gesture::drag;
    gesture_ids_ = {free_id()};
    fingers_.finger_down(gesture_ids_[0], at);
  } else {
    gesture_ = mouse_gesture::pan;
    vec2 half{pan_spacing * 0.5f, 0};
    gesture_ids_ = {free_id()};
    gesture_ids_.push_back(free_id());
    fingers_.finger_down(gesture_ids_[0], at - half);
    fingers_.finger_down(gesture_ids_[1], at + half);
  }
}

void sdl_input::mouse_up(int button) {
  bool ends = (button == SDL_BUTTON_LEFT && gesture_ == mouse_gesture::drag) ||
              (button == SDL_BUTTON_RIGHT && gesture_ == mouse_gesture::pan);
  if (ends) end_mouse_gesture(false);
}

// A pinch does not follow the mouse; it stays around pinch_center_, and the new cursor position
// serves the next one.
void sdl_input::mouse_moved(vec2 at) {
  cursor_ = at;
  if (gesture_ == mouse_gesture::drag) {
    fingers_.finger_move(gesture_ids_[0], at);
  } else if (gesture_ == mouse_gesture::pan) {
    vec2 half{pan_spacing * 0.5f, 0};
    fingers_.finger_move(gesture_ids_[0], at - half);
    fingers_.finger_move(gesture_ids_[1], at + half);
  }
}

void sdl_input::wheel(float notches) {
  // The axis moves on every notch, even when a drag, a pan or a touch keeps the pinch from
  // starting.
  fingers_.scroll(notches * axis_per_notch);
  float side = static_cast<float>(std::min(drawable_width_, drawable_height_));
  if (gesture_ == mouse_gesture::none && touches_.empty()) {
    gesture_ = mouse_gesture::pinch;
    pinch_center_ = cursor_;
    pinch_distance_ = pinch_target_ = side * pinch_start_share;
    pinch_shown_ = false;
    gesture_ids_ = {free_id()};
    gesture_ids_.push_back(free_id());
    vec2 half{pinch_distance_ * 0.5f, 0};
    fingers_.finger_down(gesture_ids_[0], pinch_center_ - half);
    fingers_.finger_down(gesture_ids_[1], pinch_center_ + half);
  }
  if (gesture_ != mouse_gesture::pinch) return;
  // With a shorter side of 1000 pixels the fingers start 400 apart and one notch up aims for 480;
  // further notches add up, held between 100 and 900. Each notch also restarts the frame count
  // from the distance reached so far.
  pinch_target_ = std::clamp(pinch_target_ + notches * pinch_notch_share * side,
                             side * pinch_min_share, side * pinch_max_share);
  pinch_steps_left_ = pinch_frames;
}

void sdl_input::move_pinch_fingers() {
  // The first poll after the wheel only reports the fingers down at their starting distance;
  // moving them already would lose that starting point.
  if (!pinch_shown_) return;
  if (pinch_steps_left_ == 0) return end_mouse_gesture(false);
  // Dividing by the steps still left gives even steps that end on the target: from 400 to 480 in 4
  // frames is 20 each time, the last one dividing by 1.
  pinch_distance_ += (pinch_target_ - pinch_distance_) / static_cast<float>(pinch_steps_left_--);
  vec2 half{pinch_distance_ * 0.5f, 0};
  fingers_.finger_move(gesture_ids_[0], pinch_center_ - half);
  fingers_.finger_move(gesture_ids_[1], pinch_center_ + half);
}

void sdl_input::key_event(const SDL_Event& e) {
  SDL_Keycode code = e.key.keysym.sym;
  key k = key_of(code);
  if (e.type == SDL_KEYUP) {
    std::erase(keys_held_, k);
    return;
  }
  // A held Backspace keeps deleting, as it does in any text field.
  if (code == SDLK_BACKSPACE) fingers_.type_text("\b");
  // Repeats stop here, so keys_down_ gets a held key only for its first press.
  if (k == key::none || e.key.repeat) return;
  add_once(keys_down_, k);
  add_once(keys_held_, k);
}

void sdl_input::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL also reports touches as a mouse; those arrive as fingers below.
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      int slot = button_slot(e.button.button);
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // The left button has no slot here; it acts only through the drag finger.
      if (slot >= 0) {
        (down ? pressed_ : released_)[slot] = true;
        held_[slot] = down;
      }
      if (down)
        mouse_down(e.button.button, mouse_pixels(e.button.x, e.button.y));
      else
        mouse_up(e.button.button);
      return;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) mouse_moved(mouse_pixels(e.motion.x, e.motion.y));
      return;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      float notches = e.wheel.preciseY;
      // A flipped wheel reports its values with the opposite sign; undoing that keeps one meaning
      // for up and down.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (notches != 0) wheel(notches);
      return;
    }
    case SDL_FINGERDOWN: {
      // ...and the mouse as a touch, when asked to; the mouse is handled above.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      // Comes before free_id(), so the ids of the cancelled gesture are free again for the touch.
      if (gesture_ != mouse_gesture::none) end_mouse_gesture(true);
      int id = free_id();
      touches_.push_back({e.tfinger.touchId, e.tfinger.fingerId, id});
      fingers_.finger_down(id, touch_pixels(e.tfinger.x, e.tfinger.y));
      return;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // A finger is known by its device and finger id together; events for one that was never seen
      // going down are ignored.
      auto it = std::find_if(touches_.begin(), touches_.end(), [&](const touch_finger& t) {
        return t.touch_id == e.tfinger.touchId && t.finger_id == e.tfinger.fingerId;
      });
      if (it == touches_.end()) return;
      if (e.type == SDL_FINGERUP) {
        fingers_.finger_up(it->id);
        touches_.erase(it);
      } else {
        fingers_.finger_move(it->id, touch_pixels(e.tfinger.x, e.tfinger.y));
      }
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      key_event(e);
      return;
    case SDL_TEXTINPUT:
      fingers_.type_text(e.text.text);
      return;
    case SDL_WINDOWEVENT:
      // What was held when the window lost focus is let go of, or it would stay held.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        if (gesture_ != mouse_gesture::none) end_mouse_gesture(true);
        // The release is reported at the next poll, and only for buttons that were held.
        for (int slot : {1, 2})
          if (held_[slot]) released_[slot] = true;
        held_ = {};
        keys_held_.clear();
      }
      return;
    default:
      return;
  }
}

void sdl_input::poll(input_state& state, double time) {
  // Must run before fingers_.poll(), so that this frame's pinch step or lift is part of what it
  // reports.
  if (gesture_ == mouse_gesture::pinch) move_pinch_fingers();
  fingers_.poll(state, time);
  if (gesture_ == mouse_gesture::pinch) pinch_shown_ = true;

  for (int slot : {1, 2}) {
    state.button_down[slot] = pressed_[slot];
    state.button_up[slot] = released_[slot];
    // A click that begins and ends between two polls shows as down, up and held in the same frame.
    state.button_held[slot] = held_[slot] || pressed_[slot];
  }
  pressed_ = released_ = {};
  // A key pressed and let go between two frames still counts as held in the frame it went down.
  state.keys_held = keys_held_;
  for (key k : keys_down_) add_once(state.keys_held, k);
  state.keys_down = std::move(keys_down_);
  // A moved-from vector has no guaranteed content, so it is emptied for the next frame.
  keys_down_.clear();
}

}  // namespace bq

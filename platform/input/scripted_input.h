// An input driver played from a script, for tests and the scenario runner. It
// reports fingers, keys and the wheel the way a phone does, one frame per poll:
// touch phases, deltas, tap counts, and a pointer that follows the first touch.
// Scripts either move single fingers by hand or queue whole gestures.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/input_source.h"

namespace bq {

class scripted_input : public input_source {
 public:
  // A finger that goes down within tap_window seconds after a tap ended, and
  // within tap_radius pixels of it, continues that tap's count. A tap is a touch
  // that ended (not canceled) without leaving tap_radius of where it began.
  static constexpr double tap_window = 0.3;
  static constexpr float tap_radius = 30;

  // Gesture durations are played as frames of `frame_time` seconds.
  explicit scripted_input(double frame_time = 1.0 / 60.0);

  // Finger level: each takes effect at the next poll. A finger changes once a
  // frame, as on a phone: moves within one frame merge, and a down, up or cancel
  // after another change of the same finger waits for the following poll.
  // Throws std::logic_error for a finger that is (or will be) in the wrong state.
  void finger_down(int id, vec2 position);
  void finger_move(int id, vec2 position);
  void finger_up(int id);
  void finger_cancel(int id);
  // A key pressed and released within the next frame.
  void press_key(key k);
  void scroll(float amount);
  // Text typed in the next frame (UTF-8); "\b" deletes one character.
  void type_text(std::string text);

  // Gestures play one after another, each on the lowest finger ids free when it
  // starts. Durations become whole frames; movements take at least one frame.
  void tap(vec2 position);
  // The second tap goes down gap_seconds after the first (two frames at least).
  void double_tap(vec2 position, double gap_seconds = 0.2);
  void drag(vec2 from, vec2 to, double seconds);
  // Two fingers on a horizontal line through center, from_distance apart at the
  // start and to_distance apart at the end.
  void pinch(vec2 center, float from_distance, float to_distance, double seconds);
  // Two fingers `spacing` pixels apart on a horizontal line, their midpoint moving from -> to.
  void pan2(vec2 from, vec2 to, double seconds, float spacing = 100);
  void wait(double seconds);
  // Nothing queued: no gesture, finger change, key or scroll left to play.
  bool idle() const;

  // Touches are listed in the order their fingers went down. A began touch has
  // no delta; delta_time is the time since the touch began or last moved. An
  // ended or canceled touch is listed for one frame. The pointer follows the
  // first touch: button 0 goes down as it begins, is held on its began, moved
  // and stationary frames, and comes up on the frame it ends or is canceled.
  // With no finger on the screen the pointer is absent and keeps its last position.
  void poll(input_state& state, double time) override;

 private:
  enum class op_kind { down, move, up, cancel };
  struct finger_op {
    op_kind kind;
    int id;  // for gesture ops, the finger's index within the gesture
    vec2 position;
  };
  using frame_ops = std::vector<finger_op>;
  struct gesture {
    int finger_count = 0;
    std::deque<frame_ops> frames;
    std::vector<int> ids;  // chosen when it starts
  };
  struct finger {
    int id;
    vec2 position;
    vec2 began_at;
    vec2 reported;      // position in the last poll
    double changed_at;  // time of the last began or move
    int tap_count;
    bool stayed_put;  // never left tap_radius of began_at
    touch_phase phase;
  };
  struct tap_end {
    double time;
    vec2 position;
    int count;
  };

  int frames_for(double seconds) const;
  // Fingers move in a straight line from their starts to their ends, then lift.
  void queue_motion(const std::vector<vec2>& starts, const std::vector<vec2>& ends, double seconds);
  void queue_manual(finger_op op);
  bool manually_down(int id) const;
  bool id_taken(int id) const;
  finger* find(int id);
  void apply_manual_ops(double time);
  void play_gesture_frame(double time);
  void apply(const finger_op& op, double time);
  void fill(input_state& state, double time);

  double frame_time_;
  std::vector<finger> fingers_;     // in the order they went down
  std::vector<finger_op> pending_;  // finger-level changes not yet played
  std::vector<int> manual_down_;    // ids down once pending_ has played
  std::deque<gesture> gestures_;
  std::vector<key> pending_keys_;
  std::string pending_text_;
  float pending_scroll_ = 0;
  std::optional<tap_end> last_tap_;  // the tap a new finger may continue
  vec2 pointer_;
  bool button_held_ = false;
};

}  // namespace bq

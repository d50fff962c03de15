/*
 * Turns scripted finger changes and whole gestures into per-frame input. Both kinds of script end
 * in apply, which updates the live list in fingers_; fill then copies that list into the caller's
 * state and derives the mouse button and pointer from it. Each poll first drops lifted fingers and
 * marks the rest stationary, then plays waiting manual changes, then one frame of the front
 * gesture. Manual changes go first so that a starting gesture picks its finger ids around them.
 */
#include "platform/input/scripted_input.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace bq {

namespace {

bool contains(const std::vector<int>& ids, int id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Point i of n equal steps from a to b, landing exactly on b.
vec2 along(vec2 a, vec2 b, int i, int n) {
  // The last point is returned as b itself, because a + (b - a) can miss b by a rounding error.
  return i == n ? b : a + (b - a) * (static_cast<float>(i) / static_cast<float>(n));
}

bool lifted(touch_phase p) { return p == touch_phase::ended || p == touch_phase::canceled; }

}  // namespace

scripted_input::scripted_input(double frame_time) : frame_time_(frame_time) {
  // Written as a negation so that NaN is refused along with zero and negative times.
  if (!(frame_time > 0)) throw std::invalid_argument("scripted_input: frame time must be positive");
}

bool scripted_input::manually_down(int id) const { return contains(manual_down_, id); }

void scripted_input::queue_manual(finger_op op) {
  // manual_down_ describes the state after everything queued has played, so a mistake throws here
  // at the call and not in a later poll. Down, up and down again for one finger is accepted at
  // once and plays over three polls.
  bool down = manually_down(op.id);
  if (op.kind == op_kind::down) {
    // Only the front gesture can own ids, since a gesture chooses them on its first frame.
    bool gesture_owned = !gestures_.empty() && contains(gestures_.front().ids, op.id);
    if (down || gesture_owned)
      throw std::logic_error("scripted_input: finger " + std::to_string(op.id) +
                             " is already down");
    manual_down_.push_back(op.id);
  } else {
    if (!down)
      throw std::logic_error("scripted_input: finger " + std::to_string(op.id) + " is not down");
    if (op.kind != op_kind::move) std::erase(manual_down_, op.id);
  }
  pending_.push_back(op);
}

void scripted_input::finger_down(int id, vec2 position) {
  queue_manual({op_kind::down, id, position});
}
void scripted_input::finger_move(int id, vec2 position) {
  queue_manual({op_kind::move, id, position});
}
void scripted_input::finger_up(int id) { queue_manual({op_kind::up, id, {}}); }
void scripted_input::finger_cancel(int id) { queue_manual({op_kind::cancel, id, {}}); }

void scripted_input::press_key(key k) {
  if (std::find(pending_keys_.begin(), pending_keys_.end(), k) == pending_keys_.end())
    pending_keys_.push_back(k);
}
void scripted_input::scroll(float amount) { pending_scroll_ += amount; }
void scripted_input::type_text(std::string text) { pending_text_ += text; }

int scripted_input::frames_for(double seconds) const {
  // Rounds to the nearest frame and treats negative times as zero: 0.2 s at 1/60 s a frame is 12
  // frames.
  return static_cast<int>(std::lround(std::max(0.0, seconds) / frame_time_));
}

void scripted_input::tap(vec2 position) {
  gesture g;
  g.finger_count = 1;
  g.frames = {{{op_kind::down, 0, position}}, {{op_kind::up, 0, {}}}};
  gestures_.push_back(std::move(g));
}

void scripted_input::double_tap(vec2 position, double gap_seconds) {
  // The first tap fills two frames, so a smaller gap would make the resize below cut it off. With
  // a gap of 12 the first down is frame 0, its up frame 1, ten frames stay empty, and the second
  // down is frame 12.
  int gap = std::max(2, frames_for(gap_seconds));
  gesture g;
  g.finger_count = 1;
  g.frames.push_back({{op_kind::down, 0, position}});
  g.frames.push_back({{op_kind::up, 0, {}}});
  g.frames.resize(gap);
  g.frames.push_back({{op_kind::down, 0, position}});
  g.frames.push_back({{op_kind::up, 0, {}}});
  gestures_.push_back(std::move(g));
}

void scripted_input::queue_motion(const std::vector<vec2>& starts, const std::vector<vec2>& ends,
                                  double seconds) {
  gesture g;
  g.finger_count = static_cast<int>(starts.size());
  // The down and the lift have frames of their own around the moves: 0.5 s at 60 frames a second
  // gives 30 moves and 32 frames in all.
  int steps = std::max(1, frames_for(seconds));
  frame_ops downs, ups;
  for (int f = 0; f < g.finger_count; ++f) {
    downs.push_back({op_kind::down, f, starts[f]});
    ups.push_back({op_kind::up, f, {}});
  }
  g.frames.push_back(std::move(downs));
  for (int i = 1; i <= steps; ++i) {
    frame_ops moves;
    for (int f = 0; f < g.finger_count; ++f)
      moves.push_back({op_kind::move, f, along(starts[f], ends[f], i, steps)});
    g.frames.push_back(std::move(moves));
  }
  g.frames.push_back(std::move(ups));
  gestures_.push_back(std::move(g));
}

void scripted_input::drag(vec2 from, vec2 to, double seconds) {
  queue_motion({from}, {to}, seconds);
}

void scripted_input::pinch(vec2 center, float from_distance, float to_distance, double seconds) {
  vec2 h0{from_distance * 0.5f, 0}, h1{to_distance * 0.5f, 0};
  queue_motion({center - h0, center + h0}, {center - h1, center + h1}, seconds);
}

void scripted_input::pan2(vec2 from, vec2 to, double seconds, float spacing) {
  vec2 h{spacing * 0.5f, 0};
  queue_motion({from - h, from + h}, {to - h, to + h}, seconds);
}

void scripted_input::wait(double seconds) {
  int n = frames_for(seconds);
  // A gesture without frames must not be queued, because play_gesture_frame reads the front frame
  // without checking.
  if (n == 0) return;
  gesture g;
  g.frames.resize(n);
  gestures_.push_back(std::move(g));
}

// Fingers still held down by hand do not count, so this can be true while touches are on the
// screen.
bool scripted_input::idle() const {
  return gestures_.empty() && pending_.empty() && pending_keys_.empty() && pending_scroll_ == 0 &&
         pending_text_.empty();
}

// The pointer leads into fingers_ and goes stale once a finger is added or removed.
scripted_input::finger* scripted_input::find(int id) {
  for (auto& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

// A finger that lifted in this poll is still in fingers_, so its id is not given to a new finger
// until the next poll.
bool scripted_input::id_taken(int id) const {
  if (manually_down(id)) return true;
  for (auto& f : fingers_)
    if (f.id == id) return true;
  for (auto& op : pending_)
    if (op.id == id) return true;
  return false;
}

void scripted_input::apply(const finger_op& op, double time) {
  switch (op.kind) {
    case op_kind::down: {
      int count = 1;
      // The small slack keeps a gap of exactly tap_window inside despite float frame times.
      if (last_tap_ && time - last_tap_->time <= tap_window + 1e-6 &&
          distance(op.position, last_tap_->position) <= tap_radius)
        count = last_tap_->count + 1;
      fingers_.push_back(
          {op.id, op.position, op.position, op.position, time, count, true, touch_phase::began});
      break;
    }
    case op_kind::move: {
      auto& f = *find(op.id);
      f.position = op.position;
      // Never set back to true: a finger that strays and returns does not count as a tap.
      if (distance(f.position, f.began_at) > tap_radius) f.stayed_put = false;
      // Compared with the last reported position, so several moves in one frame that end where
      // they began leave the finger stationary.
      f.phase = f.position == f.reported ? touch_phase::stationary : touch_phase::moved;
      break;
    }
    case op_kind::up: {
      auto& f = *find(op.id);
      f.phase = touch_phase::ended;
      if (f.stayed_put)
        last_tap_ = tap_end{time, f.position, f.tap_count};
      else
        last_tap_.reset();
      break;
    }
    case op_kind::cancel:
      find(op.id)->phase = touch_phase::canceled;
      last_tap_.reset();
      break;
  }
}

// Plays at most one change per finger and poll, except that moves merge. A phase other than
// stationary means the finger has already changed in this poll. Once one change waits, later ones
// of that finger wait too, or they would overtake it.
void scripted_input::apply_manual_ops(double time) {
  std::vector<finger_op> later;
  std::vector<int> held_back;  // fingers whose next change waits, keeping their order
  for (auto& op : pending_) {
    bool wait = contains(held_back, op.id);
    if (!wait)
      if (auto* f = find(op.id))
        wait = f->phase != touch_phase::stationary &&
               !(op.kind == op_kind::move && f->phase == touch_phase::moved);
    if (wait) {
      held_back.push_back(op.id);
      later.push_back(op);
    } else {
      apply(op, time);
    }
  }
  pending_ = std::move(later);
}

void scripted_input::play_gesture_frame(double time) {
  if (gestures_.empty()) return;
  auto& g = gestures_.front();
  // Fills ids on the first frame only, since later the list already has its full size. With finger
  // 0 held by hand, a pinch gets 1 and 2.
  for (int id = 0; static_cast<int>(g.ids.size()) < g.finger_count; ++id)
    if (!id_taken(id)) g.ids.push_back(id);
  for (auto op : g.frames.front()) {
    op.id = g.ids[op.id];
    apply(op, time);
  }
  g.frames.pop_front();
  if (g.frames.empty()) gestures_.pop_front();
}

void scripted_input::fill(input_state& state, double time) {
  state.touches.clear();
  for (auto& f : fingers_) {
    bool moved = f.phase == touch_phase::moved;
    touch t{f.id,
            f.position,
            moved ? f.position - f.reported : vec2{},
            static_cast<float>(time - f.changed_at),
            f.tap_count,
            f.phase};
    // Updated after the touch was built, so a finger that began at 1.0 s and first moves at 1.5 s
    // reports a delta_time of 0.5.
    if (moved) f.changed_at = time;
    f.reported = f.position;
    state.touches.push_back(t);
  }
  state.touch_supported = true;

  // Mouse button 0 is held while the first touch is on the screen; when that
  // touch lifts and another finger becomes the first, it is pressed anew.
  const touch* first = state.touches.empty() ? nullptr : &state.touches.front();
  // A lifted first touch gives one frame with the button up even if other fingers remain; the next
  // poll removes it, and the finger then first produces a new button_down.
  bool held = first && !lifted(first->phase);
  state.button_down = {held && !button_held_, false, false};
  state.button_held = {held, false, false};
  state.button_up = {!held && button_held_, false, false};
  button_held_ = held;
  if (first) pointer_ = first->position;
  state.pointer_present = first != nullptr;
  state.pointer_position = pointer_;

  state.keys_down = std::move(pending_keys_);
  pending_keys_.clear();
  // Scripted keys have no separate release, so each is held for just the frame it goes down.
  state.keys_held = state.keys_down;
  state.scroll_wheel = pending_scroll_;
  pending_scroll_ = 0;
  state.text_typed = std::move(pending_text_);
  pending_text_.clear();
}

void scripted_input::poll(input_state& state, double time) {
  // A touch that ended or was canceled is reported once, then leaves the list.
  std::erase_if(fingers_, [](const finger& f) { return lifted(f.phase); });
  // This also clears the "changed in this poll" mark that apply_manual_ops tests, so it must come
  // before it.
  for (auto& f : fingers_) f.phase = touch_phase::stationary;
  apply_manual_ops(time);
  play_gesture_frame(time);
  fill(state, time);
}

}  // namespace bq

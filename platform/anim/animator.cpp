/*
 * Drives transitions and clips from named flags, one step per update. progress_ and clip_states_
 * run parallel to transitions_ and clips_ by index, so each setter resizes the partner list too.
 * advance moves the transitions first, then stops clips, then starts or advances the others, and
 * makes the collected end calls last, so those calls see the frame's finished poses.
 */
#include "platform/anim/animator.h"

#include "platform/core/clock.h"
#include "platform/core/content_error.h"
#include "platform/core/log.h"
#include "platform/scene/engine_context.h"

namespace bq {

void animator::set_bool(std::string_view name, bool value) {
  if (auto it = flags_.find(name); it != flags_.end())
    it->second = value;
  else
    flags_.emplace(std::string(name), value);
}

bool animator::get_bool(std::string_view name) const {
  auto it = flags_.find(name);
  return it != flags_.end() && it->second;
}

void animator::set_transitions(std::vector<flag_transition> t) {
  transitions_ = std::move(t);
  progress_.assign(transitions_.size(), 0.0);
  if (started()) settle_transitions();
}

void animator::set_clips(std::vector<transform_clip> c) {
  clips_ = std::move(c);
  clip_states_.assign(clips_.size(), {});
}

void animator::start() { settle_transitions(); }

void animator::update() {
  auto* clock = engine().clock;
  if (clock) advance(clock->delta_time());
}

scene_object* animator::target_of(const std::optional<ref<scene_object>>& target) const {
  return target ? target->get() : &object();
}

void animator::settle_transitions() {
  for (std::size_t i = 0; i < transitions_.size(); ++i) {
    const auto& t = transitions_[i];
    double pose = get_bool(t.flag) ? 1 : 0;
    // With play_at_start a true flag gives 1 - 1 = 0, the off pose, and the following updates ease
    // it toward on.
    progress_[i] = t.play_at_start ? 1 - pose : pose;
    scene_object* o = target_of(t.target);
    if (!o) continue;
    if (!has_property(*o, t.property)) {
      // Content naming another object is checked when it loads; this catches the rest.
      log("animator on " + in_quotes(object().name) + ": flag " + in_quotes(t.flag) +
          " moves the " + std::string(holder_name(t.property)) + " of " + in_quotes(o->name) +
          ", which has none");
      continue;
    }
    apply_property(*o, t.property, t.value_at(progress_[i]));
  }
}

void animator::advance(double dt) {
  // Called once this frame's moves are all made, from copies: a call may change
  // this animator's transitions or take its object out of the scene.
  std::vector<bound_call> ended;
  for (std::size_t i = 0; i < transitions_.size(); ++i) {
    const auto& t = transitions_[i];
    bool value = get_bool(t.flag);
    if (!advance_progress(progress_[i], value ? 1 : 0, dt, t.duration)) continue;
    // Progress has already moved even when the target is gone, so the end calls below still fire
    // for a destroyed target.
    if (scene_object* o = target_of(t.target))
      apply_property(*o, t.property, t.value_at(progress_[i]));
    // Exact equality works because advance_progress assigns the target value itself on the landing
    // frame instead of adding a last step.
    if (progress_[i] == (value ? 1 : 0) && t.ends_at(value))
      ended.insert(ended.end(), t.on_end.begin(), t.on_end.end());
  }
  for (std::size_t i = 0; i < clips_.size(); ++i)
    if (!plays(clips_[i])) stop_clip(clips_[i], clip_states_[i]);
  for (std::size_t i = 0; i < clips_.size(); ++i)
    if (plays(clips_[i])) advance_clip(clips_[i], clip_states_[i], dt);
  for (auto& call : ended)
    if (call.invoke) call.invoke();
}

void animator::stop_clip(const transform_clip& clip, clip_state& state) {
  if (!state.playing) return;
  state.playing = false;
  scene_object* o = target_of(clip.target);
  if (!o) return;
  auto& t = o->transform();
  if (!clip.position.empty()) t.set_local_position(state.rest_position);
  if (!clip.rotation.empty()) t.set_local_rotation(state.rest_rotation);
}

void animator::advance_clip(const transform_clip& clip, clip_state& state, double dt) {
  scene_object* o = target_of(clip.target);
  if (!o) {
    // Dropping playing makes the clip begin afresh, with a new rest pose, if its target resolves
    // again.
    state.playing = false;
    return;
  }
  auto& t = o->transform();
  // The rest pose must be read before clip.pose below first writes the transform; stop_clip later
  // puts it back.
  if (!state.playing)
    state = {true, 0, t.local_position(), t.local_rotation()};
  else if (!clip.loop && state.time >= clip.length())
    return;  // holds its last pose
  // On the starting frame time goes from 0 to dt, so with dt 0.02 the first pose is the one at
  // 0.02 seconds.
  state.time += dt;
  clip.pose(t, state.time);
}

}  // namespace bq

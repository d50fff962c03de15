// A scene object's animation controller: named boolean flags that components
// set and read back, and what content attaches to them. A transition eases a
// property between its off and on poses as its flag changes; a clip plays while
// its flag holds. Everything advances by the scaled frame time in update.
//
// At start each transition takes the pose of its flag's value without moving
// (or, with play_at_start, eases into it from the other pose). When a flag flips
// midway the motion turns back from where it is. A transition writes its property
// only on frames it moves, so at rest others may move that property freely.
//
// A clip starts from its beginning on the frame its flag is seen at the clip's
// `when` value. When the flag leaves that value the clip stops and its target
// returns at once to the rest pose: the local position and rotation it had when
// the clip began (only the channels the clip keys). Clips that stop do so before
// any clip starts, so when one flag switches between two clips of one target the
// second begins from the rest pose, whatever their order.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/flag_transition.h"
#include "platform/anim/transform_clip.h"
#include "platform/core/quat.h"
#include "platform/scene/component.h"

namespace bq {

class animator : public component {
  BQ_COMPONENT(animator)
 public:
  void set_bool(std::string_view name, bool value);
  // The last value set; false for a flag never set.
  bool get_bool(std::string_view name) const;

  const std::vector<flag_transition>& transitions() const { return transitions_; }
  // Once started, new transitions take their poses at once, as at start.
  void set_transitions(std::vector<flag_transition> t);
  const std::vector<transform_clip>& clips() const { return clips_; }
  // Replacing the clips stops the playing ones where they are.
  void set_clips(std::vector<transform_clip> c);

  void start();
  void update();

 private:
  struct clip_state {
    bool playing = false;
    double time = 0;
    vec3 rest_position;
    quat rest_rotation;
  };

  scene_object* target_of(const std::optional<ref<scene_object>>& target) const;
  void settle_transitions();
  void advance(double dt);
  bool plays(const transform_clip& clip) const { return get_bool(clip.flag) == clip.when; }
  void stop_clip(const transform_clip& clip, clip_state& state);
  void advance_clip(const transform_clip& clip, clip_state& state, double dt);

  std::map<std::string, bool, std::less<>> flags_;
  std::vector<flag_transition> transitions_;
  std::vector<double> progress_;  // per transition, 0 at the off pose, 1 at the on pose
  std::vector<transform_clip> clips_;
  std::vector<clip_state> clip_states_;
};

}  // namespace bq

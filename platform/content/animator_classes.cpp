/*
 * Converts transitions and clips between JSON and their structs, and binds the animator's two
 * lists to content keys. Each read fills a local value while an entry_reader gathers every
 * problem, then assigns the output only if none were found, so a failed read changes nothing. An
 * empty string means success throughout. Order matters in reading a transition: its property
 * decides what shape the poses have and what the target must carry, so it is read before both.
 * Writing reverses this, leaving out optional parts that are not set.
 */
#include "platform/content/animator_classes.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "platform/content/ui_codecs.h"
#include "platform/core/log.h"

namespace bq {

using nlohmann::json;

namespace {

// Reads the keys of one entry of a list, gathering every problem as "key: why".
class entry_reader {
 public:
  // The entry must already be known to be a JSON object. Unknown keys are gathered first, so they
  // lead the message.
  entry_reader(const json& entry, std::initializer_list<std::string_view> keys) : entry_(entry) {
    for (auto& [key, value] : entry.items())
      if (std::find(keys.begin(), keys.end(), key) == keys.end())
        add("unknown key " + in_quotes(key));
  }

  const json* find(const char* key) const {
    auto it = entry_.find(key);
    return it == entry_.end() ? nullptr : &*it;
  }
  // The value of a key the entry must have; nullptr, reported, when it has not.
  const json* require(const char* key) {
    const json* v = find(key);
    if (!v) add(in_quotes(key) + " is required");
    return v;
  }
  // Reads key with the codec of T when it is there; false when it is not there or
  // does not read.
  template <class T>
  bool read(const char* key, T& out, resolve_context& ctx, bool required = false) {
    // A missing required key is reported by require, so a false result here needs no further
    // message from the caller.
    const json* v = required ? require(key) : find(key);
    return v && check(key, field_codec<T>::read(*v, out, ctx));
  }
  // Serves two uses: passing on a codec's result, where "" means it read, and recording a broken
  // rule with a fixed text. check("time", "cannot be negative") adds "time: cannot be negative".
  bool check(const char* key, std::string problem) {
    if (problem.empty()) return true;
    add(std::string(key) + ": " + problem);
    return false;
  }
  void add(std::string problem) { problems_ += (problems_.empty() ? "" : "; ") + problem; }
  // Moves the text out, hence the rvalue qualifier: a caller writes std::move(r).problems() as its
  // last use of the reader.
  std::string problems() && { return std::move(problems_); }

 private:
  // A reference, so the JSON entry must outlive the reader.
  const json& entry_;
  std::string problems_;
};

std::string read_target(const json& j, std::optional<ref<scene_object>>& out,
                        resolve_context& ctx) {
  scene_object* o = nullptr;
  if (auto problem = ctx.resolve_object(j, o); !problem.empty()) return problem;
  // Resolving can succeed and still yield no object; that becomes an unset target, not a reference
  // to null.
  out = o ? std::optional<ref<scene_object>>(o) : std::nullopt;
  return {};
}

void write_target(const std::optional<ref<scene_object>>& target, json& out) {
  if (target) out["target"] = field_codec<ref<scene_object>>::write(*target);
}

// A pose of a property: one number for alpha, [x, y] for the anchored position, else [x, y, z].
std::string read_pose(const json& j, tween_property p, vec3& out, resolve_context& ctx) {
  switch (value_size(p)) {
    case 1:
      // Only x is written; y and z keep what the caller's pose held.
      return read_value(j, out.x);
    case 2: {
      vec2 v;
      auto problem = field_codec<vec2>::read(j, v, ctx);
      // Poses are stored as vec3 whatever the property, so [3, 4] becomes {3, 4, 0}.
      if (problem.empty()) out = {v.x, v.y, 0};
      return problem;
    }
    default:
      return field_codec<vec3>::read(j, out, ctx);
  }
}

// The inverse of read_pose: components the property does not use are dropped, so {0.5, 0, 0} for a
// one-number property is written as 0.5.
json write_pose(vec3 v, tween_property p) {
  switch (value_size(p)) {
    case 1:
      return float_json(v.x);
    case 2:
      return field_codec<vec2>::write({v.x, v.y});
    default:
      return field_codec<vec3>::write(v);
  }
}

// One key of a clip as written: a time and the channels keyed at it.
struct clip_key {
  float time = 0;
  // Optional so that a key may set one channel and leave the other's track without a key at that
  // time.
  std::optional<vec3> position, rotation;
};

}  // namespace

// Lets the vector codec read a clip's "keys" array. It stands outside the unnamed namespace
// because a specialization must be declared in a namespace enclosing its template. There is no
// write: the clip's writer builds its keys by hand.
template <>
struct field_codec<clip_key> {
  static std::string read(const json& j, clip_key& out, resolve_context& ctx) {
    if (!j.is_object()) return "expected a key object, got " + describe_json(j);
    entry_reader r(j, {"time", "position", "rotation"});
    clip_key k;
    // The range is tested only after a successful read, so a missing or mistyped time gives one
    // message, not two.
    if (r.read("time", k.time, ctx, true) && k.time < 0) r.check("time", "cannot be negative");
    vec3 v;
    if (r.read("position", v, ctx)) k.position = v;
    if (r.read("rotation", v, ctx)) k.rotation = v;
    // Asks whether the keys are present, not whether they read: a malformed position has its own
    // message and should not also be called missing.
    if (!r.find("position") && !r.find("rotation")) r.add("a key needs a position or a rotation");
    auto problems = std::move(r).problems();
    if (problems.empty()) out = k;
    return problems;
  }
};

std::string field_codec<flag_transition>::read(const json& j, flag_transition& out,
                                               resolve_context& ctx) {
  if (!j.is_object()) return "expected a transition object, got " + describe_json(j);
  entry_reader r(j, {"flag", "target", "property", "off", "on", "duration", "easing",
                     "play_at_start", "on_end", "on_end_when"});
  flag_transition t;
  if (r.read("flag", t.flag, ctx, true) && t.flag.empty()) r.check("flag", "cannot be empty");
  // Stays false when the property is missing or unreadable. The shape of a pose is then unknown,
  // so the poses and the target's fitness are not judged against a default property.
  bool has_property_kind = false;
  if (const json* p = r.require("property"))
    has_property_kind = r.check("property", field_codec<tween_property>::read(*p, t.property, ctx));
  // require comes before the test of has_property_kind, so a missing "off" or "on" is reported
  // even when the property is bad.
  for (auto [key, pose] : {std::pair{"off", &t.off}, std::pair{"on", &t.on}})
    if (const json* v = r.require(key); v && has_property_kind)
      r.check(key, read_pose(*v, t.property, *pose, ctx));
  if (const json* v = r.find("target"); v && r.check("target", read_target(*v, t.target, ctx))) {
    // Null when the target was written but resolved to no object; there is then nothing to test
    // for the property.
    scene_object* o = t.target ? t.target->get() : nullptr;
    if (o && has_property_kind && !has_property(*o, t.property))
      r.check("target",
              "object " + in_quotes(o->name) + " has no " + std::string(holder_name(t.property)));
  }
  if (r.read("duration", t.duration, ctx) && t.duration < 0)
    r.check("duration", "cannot be negative");
  if (const json* e = r.find("easing"))
    r.check("easing", field_codec<easing>::read(*e, t.ease, ctx));
  r.read("play_at_start", t.play_at_start, ctx);
  r.read("on_end", t.on_end, ctx);
  // Goes through a plain bool so that an absent key stays unset, distinct from a written false.
  if (bool when; r.read("on_end_when", when, ctx)) t.on_end_when = when;
  auto problems = std::move(r).problems();
  if (problems.empty()) out = std::move(t);
  return problems;
}

json field_codec<flag_transition>::write(const flag_transition& t) {
  json j = {{"flag", t.flag},
            {"property", field_codec<tween_property>::write(t.property)},
            {"off", write_pose(t.off, t.property)},
            {"on", write_pose(t.on, t.property)},
            {"duration", float_json(t.duration)},
            {"easing", field_codec<easing>::write(t.ease)},
            {"play_at_start", t.play_at_start}};
  write_target(t.target, j);
  // An empty list and an unset on_end_when are left out; read then keeps the defaults of a new
  // flag_transition.
  if (!t.on_end.empty()) j["on_end"] = field_codec<std::vector<bound_call>>::write(t.on_end);
  if (t.on_end_when) j["on_end_when"] = *t.on_end_when;
  return j;
}

// Splits the one written list of keys into a position track and a rotation track, each holding
// only the keys that set its channel.
std::string field_codec<transform_clip>::read(const json& j, transform_clip& out,
                                              resolve_context& ctx) {
  if (!j.is_object()) return "expected a clip object, got " + describe_json(j);
  entry_reader r(j, {"flag", "when", "target", "keys", "interpolation", "loop"});
  transform_clip c;
  if (r.read("flag", c.flag, ctx, true) && c.flag.empty()) r.check("flag", "cannot be empty");
  r.read("when", c.when, ctx);
  if (const json* v = r.find("target")) r.check("target", read_target(*v, c.target, ctx));
  std::vector<clip_key> keys;
  if (r.read("keys", keys, ctx, true)) {
    if (keys.empty()) r.check("keys", "a clip needs at least one key");
    for (std::size_t i = 0; i < keys.size(); ++i) {
      // Times must strictly increase, so 0, 0.5, 0.5 fails at item 2. Both tracks therefore come
      // out sorted and without duplicate times, which the merge in write depends on. Stopping at
      // the first bad key leaves the tracks incomplete, but the recorded problem keeps them from
      // reaching out.
      if (i > 0 && keys[i].time <= keys[i - 1].time) {
        r.check("keys", "item " + std::to_string(i) + ": time " + format_number(keys[i].time) +
                            " is not after the key before it");
        break;
      }
      if (keys[i].position) c.position.push_back({keys[i].time, *keys[i].position});
      if (keys[i].rotation) c.rotation.push_back({keys[i].time, *keys[i].rotation});
    }
  }
  if (const json* e = r.find("interpolation"))
    r.check("interpolation", field_codec<easing>::read(*e, c.interpolation, ctx));
  r.read("loop", c.loop, ctx);
  auto problems = std::move(r).problems();
  if (problems.empty()) out = std::move(c);
  return problems;
}

json field_codec<transform_clip>::write(const transform_clip& c) {
  // The two tracks merge back into one list of keys, each with the channels keyed at its time.
  auto keys = json::array();
  auto p = c.position.begin(), r = c.rotation.begin();
  while (p != c.position.end() || r != c.rotation.end()) {
    // Takes the earlier of the two next keys, or the remaining track's once the other has run out,
    // so an end iterator is not dereferenced. Positions at 0 and 1 with rotations at 0 and 0.5
    // give keys at 0 (both), 0.5 (rotation) and 1 (position).
    float time = p == c.position.end()   ? r->time
                 : r == c.rotation.end() ? p->time
                                         : std::min(p->time, r->time);
    json k = {{"time", float_json(time)}};
    // Exact comparison is enough, as time was copied from one of these keys. A key present in both
    // tracks advances both iterators and is written once.
    if (p != c.position.end() && p->time == time)
      k["position"] = field_codec<vec3>::write((p++)->value);
    if (r != c.rotation.end() && r->time == time)
      k["rotation"] = field_codec<vec3>::write((r++)->value);
    keys.push_back(std::move(k));
  }
  json j = {{"flag", c.flag},
            {"when", c.when},
            {"keys", std::move(keys)},
            {"interpolation", field_codec<easing>::write(c.interpolation)},
            {"loop", c.loop}};
  write_target(c.target, j);
  return j;
}

void describe_animator(class_builder<animator>& b) {
  b.property("transitions", &animator::transitions, &animator::set_transitions);
  b.property("clips", &animator::clips, &animator::set_clips);
}

}  // namespace bq

// A component with a field of every type content supports and an operation of
// every bindable shape, registered with the engine's classes for the content tests.
#pragma once

#include "tests/support/test_classes.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/content/platform_classes.h"
#include "platform/content/reflection.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"

namespace bq::test {

// The gap between 0 and 3 lets a test tell an enumerator's value from its position: content writes
// 3 and the field must become busy.
enum class probe_mode { idle = 0, busy = 3 };

class probe : public component {
  BQ_COMPONENT(probe)
 public:
  bool flag = false;
  int32_t count = 0;
  float ratio = 0;
  double precise = 0;
  std::string label;
  vec2 offset;
  vec3 position;
  vec4 plane;
  quat turn;
  bq::color tint;
  probe_mode mode = probe_mode::idle;
  std::vector<int32_t> steps;
  std::vector<std::string> names;
  ref<scene_object> target;
  ref<bq::transform> anchor;
  ref<camera> eye;
  std::vector<ref<scene_object>> parts;
  std::shared_ptr<material> skin;
  std::vector<std::shared_ptr<material>> materials;
  std::shared_ptr<const mesh> shape;
  float heading = 0;  // state: the component's own, never set by content

  // What the operations and hooks saw, in order.
  std::vector<std::string> calls;
  int updates = 0;

  void hide() { calls.push_back("hide()"); }
  void set_label(std::string s) { calls.push_back("set_label(" + s + ")"); }
  void show_text(const std::string& s) { calls.push_back("show_text(" + s + ")"); }
  // std::to_string prints a float with six decimals, so scale_by(0.5) is recorded as
  // "scale_by(0.500000)".
  void scale_by(float f) { calls.push_back("scale_by(" + std::to_string(f) + ")"); }
  // Has a result, so that binding covers an operation that is not void.
  int jump(int n) {
    calls.push_back("jump(" + std::to_string(n) + ")");
    return n;
  }
  void toggle(bool on) { calls.push_back(on ? "toggle(true)" : "toggle(false)"); }
  // Being const, it cannot append to calls, so it leaves its trace in the platform log, where the
  // test picks it up.
  void report() const { platform_log().write("report " + label); }
  // Records count as it stands when the hook runs, which shows whether the member was written
  // first: setting 5 must give "count_changed(5)".
  void count_changed() { calls.push_back("count_changed(" + std::to_string(count) + ")"); }
  // Not listed in describe; the scene reaches it through hook::update.
  void update() { ++updates; }

  // The member names given here are the names that content and the tests look up. A new member
  // stays unknown to field() and operation() until it is added here. The enabled field comes from
  // component, not from probe.
  static void describe(class_builder<probe>& b) {
    BQ_FIELD(b, flag);
    BQ_FIELD(b, count).on_set(&probe::count_changed);
    BQ_FIELD(b, ratio);
    BQ_FIELD(b, precise);
    BQ_FIELD(b, label);
    BQ_FIELD(b, offset);
    BQ_FIELD(b, position);
    BQ_FIELD(b, plane);
    BQ_FIELD(b, turn);
    BQ_FIELD(b, tint);
    BQ_FIELD(b, mode);
    BQ_FIELD(b, steps);
    BQ_FIELD(b, names);
    BQ_FIELD(b, target);
    BQ_FIELD(b, anchor);
    BQ_FIELD(b, eye);
    BQ_FIELD(b, parts);
    BQ_FIELD(b, skin);
    BQ_FIELD(b, materials);
    BQ_FIELD(b, shape);
    BQ_FIELD(b, enabled);
    // Registered as state, so it can be read by name while set refuses it.
    BQ_STATE(b, heading);
    BQ_OP(b, hide);
    BQ_OP(b, set_label);
    BQ_OP(b, show_text);
    BQ_OP(b, scale_by);
    BQ_OP(b, jump);
    BQ_OP(b, toggle);
    BQ_OP(b, report);
  }
};

inline class_registry test_classes() { return platform_classes_with<probe>(); }

}  // namespace bq::test

/*
 * Loads an animator from scene JSON and checks the three things that can follow: the loaded
 * transitions and clips run, the fields read back as the JSON they came from, and a malformed
 * field is reported at its place. The tests share one small scene, built around whatever animator
 * fields a test passes in. The error cases start from a sound transition or clip and spoil one
 * thing in it, so that a single error can be demanded.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/animator.h"
#include "platform/content/platform_classes.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/ui/canvas_group.h"
#include "tests/support/expect_near.h"
#include "tests/support/fixture.h"

namespace bq {
namespace {

using nlohmann::json;

// Built afresh on each call, with the platform's own classes alone; the scene needs animator and
// canvas_group from them.
class_registry classes() {
  class_registry r;
  register_platform_classes(r);
  return r;
}

// One indented line per error, used as the text of a failed assertion. An empty list gives an
// empty string.
std::string listed(const std::vector<content_error>& errors) {
  std::string s;
  for (auto& e : errors) s += "  " + e.to_string() + "\n";
  return s;
}

// A menu whose animator has the given fields, a faded group and a body.
std::string scene_with(const json& fields) {
  // Menu comes first, so the targets in its fields name objects listed after it, and these must
  // still be found. Its place also fixes the error pointer that ProblemsAreReportedAtTheirField
  // expects.
  json doc = {{"objects",
               {{{"name", "Menu"}, {"components", {{{"type", "animator"}, {"fields", fields}}}}},
                {{"name", "Fade"}, {"components", {{{"type", "canvas_group"}}}}},
                {{"name", "Body"}, {"position", {5, 0, 0}}}}}};
  return doc.dump();
}

// The second transition has no target and so moves Menu itself. The middle key of the first clip
// has no rotation, which makes its tracks differ in length: three position keys against two
// rotation keys. Times and durations are 0, 0.25, 0.5 and 1, which a float holds exactly, so
// rounding cannot spoil the comparison when the fields are read back.
const json menu_fields = json::parse(R"({
  "transitions": [
    {"flag": "back", "target": "Fade", "property": "alpha", "off": 1, "on": 0,
     "duration": 0.25, "easing": "smooth", "play_at_start": false},
    {"flag": "back", "property": "local_position", "off": [0, 0, 0], "on": [0, -2, 0],
     "duration": 0.5, "easing": "linear", "play_at_start": false}
  ],
  "clips": [
    {"flag": "walk", "when": true, "target": "Body", "interpolation": "linear", "loop": true, "keys": [
      {"time": 0, "position": [0, 0, 0], "rotation": [0, 0, 0]},
      {"time": 0.5, "position": [0, 1, 0]},
      {"time": 1, "position": [0, 0, 0], "rotation": [0, 360, 0]}]},
    {"flag": "walk", "when": false, "target": "Fade", "interpolation": "smooth", "loop": false,
     "keys": [{"time": 0.5, "rotation": [0, 0, 90]}]}
  ]
})");

TEST(AnimatorContent, LoadsTransitionsAndClipsThatRun) {
  auto r = load_scene_text(scene_with(menu_fields), "menu.json", classes());
  ASSERT_TRUE(r.ok()) << listed(r.errors);
  engine e;
  e.set_scene(std::move(r.scene));
  auto& s = e.scene();
  auto* a = s.find("Menu")->get_component<animator>();
  ASSERT_NE(a, nullptr);
  auto* fade = s.find("Fade")->get_component<canvas_group>();
  // Neither pose has this alpha, so reading 1 a frame later shows that the animator wrote the off
  // pose when it started.
  fade->alpha = 0.4f;
  test::run_frames(e, 1);
  EXPECT_EQ(fade->alpha, 1);

  a->set_bool("back", true);
  a->set_bool("walk", true);
  // Fifteen frames are a quarter of a second. The fade of 0.25 s is over, the slide of 0.5 s is
  // halfway to -2, and the walk is halfway to its key at 0.5 s, at a height of 0.5.
  test::run_frames(e, 15);
  EXPECT_EQ(fade->alpha, 0);
  test::expect_near(s.find("Menu")->transform().local_position(), {0, -1, 0}, 1e-5f);
  test::expect_near(s.find("Body")->transform().local_position(), {0, 0.5f, 0}, 1e-4f);
  // The clip written with "when": false played until the flag was set, and plays again now.
  EXPECT_EQ(s.find("Fade")->transform().local_rotation(), quat::identity());
  // One frame is enough for both clips: Body returns to the position it had before the walk, and
  // the other clip shows its single key at once, although that key stands at 0.5 s.
  a->set_bool("walk", false);
  test::run_frames(e, 1);
  EXPECT_EQ(s.find("Body")->transform().local_position(), (vec3{5, 0, 0}));
  EXPECT_LT(angle(s.find("Fade")->transform().local_rotation(), quat::euler(0, 0, 90)), 0.05f);
}

// Compares whole JSON values, so a key that is dropped, added or changed on the way through the
// animator fails the test.
TEST(AnimatorContent, FieldsReadBackAsWritten) {
  const class_registry registry = classes();
  auto r = load_scene_text(scene_with(menu_fields), "menu.json", registry);
  ASSERT_TRUE(r.ok()) << listed(r.errors);
  auto* a = r.scene->find("Menu")->get_component<animator>();
  const component_class* cls = registry.find("animator");
  ASSERT_NE(cls, nullptr);
  // The clip's two tracks merge back into the keys they were written as.
  for (const char* field : {"transitions", "clips"})
    EXPECT_EQ(cls->field(field)->get(*a), menu_fields[field]) << field;
}

// An animator's fields with one fault in them, and the error that loading them should give.
struct error_case {
  const char* what;
  json fields;
  std::string field;    // the field the error is reported at
  std::string message;  // a fragment of the message
};

// A sound transition with the given changes laid over it. The poses have three numbers to suit
// local_position; the case with anchored_position shortens off alone, so its error falls on the
// untouched on.
json transition(json changes = json::object()) {
  json t = {
      {"flag", "back"}, {"property", "local_position"}, {"off", {0, 0, 0}}, {"on", {1, 0, 0}}};
  // A merge patch removes a key whose value is null, which is how the missing flag case drops its
  // flag. Arrays are replaced whole, not element by element.
  t.merge_patch(changes);
  return t;
}

// Takes the whole list of keys, so an empty array makes the clip without keys.
json clip_keys(json keys) { return {{"flag", "walk"}, {"keys", std::move(keys)}}; }

TEST(AnimatorContent, ProblemsAreReportedAtTheirField) {
  const error_case cases[] = {
      {"a target that does not exist",
       {{"transitions", {transition(), transition({{"target", "Ghost"}})}}},
       "transitions",
       R"(item 1: target: no object named "Ghost")"},
      {"a target without the component",
       {{"transitions",
         {transition({{"target", "Body"}, {"property", "alpha"}, {"off", 1}, {"on", 0}})}}},
       "transitions",
       R"(item 0: target: object "Body" has no canvas_group)"},
      {"an unknown property",
       {{"transitions", {transition({{"property", "colour"}})}}},
       "transitions",
       R"(property: expected one of anchored_position, alpha, local_position, )"
       R"(local_euler_angles, local_scale, got "colour")"},
      {"a pose of the wrong shape",
       {{"transitions", {transition({{"property", "anchored_position"}, {"off", {0, 0}}})}}},
       "transitions",
       "item 0: on: expected [x, y], got an array of 3"},
      {"an alpha given as a vector",
       {{"transitions", {transition({{"property", "alpha"}, {"off", {1}}, {"on", 0}})}}},
       "transitions",
       "item 0: off: expected a number, got an array of 1"},
      {"a negative duration",
       {{"transitions", {transition({{"duration", -1}})}}},
       "transitions",
       "item 0: duration: cannot be negative"},
      {"an unknown easing",
       {{"transitions", {transition({{"easing", "bouncy"}})}}},
       "transitions",
       R"(item 0: easing: expected one of linear, smooth, got "bouncy")"},
      {"a missing flag",
       {{"transitions", {transition({{"flag", nullptr}})}}},
       "transitions",
       R"(item 0: "flag" is required)"},
      {"an unknown key",
       {{"transitions", {transition({{"speed", 2}})}}},
       "transitions",
       R"(item 0: unknown key "speed")"},
      {"transitions that are not a list",
       {{"transitions", transition()}},
       "transitions",
       "expected an array, got an object"},
      {"keys out of order",
       {{"clips",
         {clip_keys({{{"time", 0}, {"position", {0, 0, 0}}},
                     {{"time", 0.5}, {"position", {0, 1, 0}}},
                     {{"time", 0.25}, {"position", {0, 0, 0}}}})}}},
       "clips",
       "item 0: keys: item 2: time 0.25 is not after the key before it"},
      {"a key that keys nothing",
       {{"clips", {clip_keys({{{"time", 0}}})}}},
       "clips",
       "item 0: keys: item 0: a key needs a position or a rotation"},
      {"a clip without keys",
       {{"clips", {clip_keys(json::array())}}},
       "clips",
       "item 0: keys: a clip needs at least one key"},
      {"a clip played on a flag value that is not a boolean",
       {{"clips",
         {{{"flag", "walk"},
           {"when", "false"},
           {"keys", {{{"time", 0}, {"rotation", {0, 0, 0}}}}}}}}},
       "clips",
       "item 0: when: expected true or false"},
      {"a clip of an object that does not exist",
       {{"clips",
         {{{"flag", "walk"},
           {"target", "Legs"},
           {"keys", {{{"time", 0}, {"rotation", {0, 0, 0}}}}}}}}},
       "clips",
       R"(item 0: target: no object named "Legs")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = load_scene_text(scene_with(c.fields), "menu.json", classes());
    // An assertion rather than an expectation, because errors[0] is read next. It ends the test at
    // the first case that fails it.
    ASSERT_EQ(r.errors.size(), 1u) << listed(r.errors);
    EXPECT_EQ(r.errors[0].file, "menu.json");
    // Menu is the first object and the animator its first component, hence the zeros. The pointer
    // stops at the field; the item inside the list is named by the message.
    EXPECT_EQ(r.errors[0].pointer, "/objects/0/components/0/fields/" + c.field);
    EXPECT_NE(r.errors[0].message.find(c.message), std::string::npos) << r.errors[0].message;
    // A field that does not read keeps its default: nothing to play.
    auto* a = r.scene->find("Menu")->get_component<animator>();
    // The scene comes back in spite of the error. One bad item discards its whole list: in the
    // first case the sound item 0 goes with the broken item 1.
    EXPECT_TRUE(a->transitions().empty());
    EXPECT_TRUE(a->clips().empty());
  }
}

}  // namespace
}  // namespace bq

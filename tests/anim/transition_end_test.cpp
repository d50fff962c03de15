/*
 * Checks that an animator transition calls its bound operations when a move lands on the pose they
 * are tied to, and at no other time. Each test builds a small scene as JSON, with a sliding "Menu"
 * and a "Log" object whose end_log records the calls in order. The menu fixture loads that scene
 * and runs it frame by frame, while the last two tests use the loader directly to read a binding
 * back and to check its errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "tests/support/fixture.h"
#include "tests/support/test_classes.h"

namespace bq {
namespace {

using nlohmann::json;

// Notes each call of its operations, so a test sees which ends called what.
class end_log : public component {
  BQ_COMPONENT(end_log)
 public:
  // Operations are bound by name in the scene text, so both must be listed here for call_of to
  // reach them.
  static void describe(class_builder<end_log>& b) {
    BQ_OP(b, closed);
    BQ_OP(b, opened);
  }
  void closed() { calls.push_back("closed"); }
  void opened() { calls.push_back("opened"); }
  std::vector<std::string> calls;
};

const class_registry& classes() {
  // Built once and shared by the tests; end_log is added to the platform's classes because the
  // loader looks up each component type by name.
  static const class_registry r = test::platform_classes_with<end_log>();
  return r;
}

// One binding in scene form: the object, its component class and the operation to call. "Log" must
// match the object's name in menu_scene.
json call_of(const char* op) {
  return {{"object", "Log"}, {"component", "end_log"}, {"method", op}};
}

// A menu sliding on "back" over 0.25 s (15 frames), with the transition's extra keys.
std::string menu_scene(const json& end_keys) {
  json t = {{"flag", "back"},
            {"property", "local_position"},
            {"off", {0, 0, 0}},
            {"on", {0, -2, 0}},
            {"duration", 0.25}};
  // The merge adds the keys of the case to the transition and would replace any of the same name,
  // so a case lists only what differs.
  t.merge_patch(end_keys);
  json doc = {{"objects",
               {{{"name", "Menu"},
                 {"components", {{{"type", "animator"}, {"fields", {{"transitions", {t}}}}}}}},
                {{"name", "Log"}, {"components", {{{"type", "end_log"}}}}}}}};
  return doc.dump();
}

struct menu {
  explicit menu(const json& end_keys) {
    auto r = load_scene_text(menu_scene(end_keys), "menu.json", classes());
    EXPECT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors[0].to_string());
    e.set_scene(std::move(r.scene));
    flags = e.scene().find("Menu")->get_component<animator>();
    log = e.scene().find("Log")->get_component<end_log>();
    // The first frame puts the menu at its start pose, so the tests begin from rest.
    test::run_frames(e, 1);
  }
  engine e;
  animator* flags = nullptr;
  end_log* log = nullptr;
};

using calls = std::vector<std::string>;

TEST(TransitionEnd, CallsItsOperationsWhenAMoveLandsOnThePoseItNames) {
  struct end_case {
    const char* what;
    json keys;
    // The log is not cleared between the moves, so after_off also holds the calls of the first
    // move: bound to either pose, "closed" is there once after the move on and twice after the
    // move off.
    calls after_on, after_off;  // what was called once each move had landed
  };
  const end_case cases[] = {
      {"at the on pose",
       {{"on_end", {call_of("closed")}}, {"on_end_when", true}},
       {"closed"},
       {"closed"}},
      {"at the off pose",
       {{"on_end", {call_of("opened")}}, {"on_end_when", false}},
       {},
       {"opened"}},
      {"at either pose", {{"on_end", {call_of("closed")}}}, {"closed"}, {"closed", "closed"}},
      {"two calls in order",
       {{"on_end", {call_of("opened"), call_of("closed")}}, {"on_end_when", true}},
       {"opened", "closed"},
       {"opened", "closed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    menu m(c.keys);
    EXPECT_EQ(m.log->calls, calls{}) << "taking the start pose ends no move";
    m.flags->set_bool("back", true);
    // The move takes 15 frames, so after 14 it is one short of landing; the single frame below
    // completes it and must bring the calls at once.
    test::run_frames(m.e, 14);
    EXPECT_EQ(m.log->calls, calls{}) << "still moving";
    test::run_frames(m.e, 1);
    EXPECT_EQ(m.log->calls, c.after_on);
    m.flags->set_bool("back", true);
    // More than a full move's length, so a move wrongly started again would have landed and logged
    // a second call.
    test::run_frames(m.e, 20);
    EXPECT_EQ(m.log->calls, c.after_on) << "setting the value it has moves nothing";
    m.flags->set_bool("back", false);
    test::run_frames(m.e, 15);
    EXPECT_EQ(m.log->calls, c.after_off);
  }
}

TEST(TransitionEnd, AMoveTurnedBackMidwayEndsAtThePoseItTurnedTo) {
  menu m({{"on_end", {call_of("closed")}}, {"on_end_when", true}});
  m.flags->set_bool("back", true);
  // Six of 15 frames, so the menu is on its way and has not reached the on pose when the flag
  // turns back.
  test::run_frames(m.e, 6);
  m.flags->set_bool("back", false);
  // Twice the length of a full move, enough to land. It lands on the off pose, while the binding
  // waits for the on pose, so the log stays empty.
  test::run_frames(m.e, 30);
  EXPECT_EQ(m.log->calls, calls{});
  EXPECT_EQ(m.e.scene().find("Menu")->transform().local_position(), (vec3{0, 0, 0}));
}

TEST(TransitionEnd, ReadsBackAsWritten) {
  json keys = {{"on_end", {call_of("closed")}}, {"on_end_when", false}};
  auto r = load_scene_text(menu_scene(keys), "menu.json", classes());
  ASSERT_TRUE(r.ok()) << r.errors[0].to_string();
  auto* a = r.scene->find("Menu")->get_component<animator>();
  // Read through the class's field table, so this covers the writing of the field to JSON and not
  // just the animator's state.
  json written = classes().find("animator")->field("transitions")->get(*a);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0]["on_end_when"], false);
  EXPECT_EQ(written[0]["on_end"][0]["method"], "closed");
  EXPECT_EQ(written[0]["on_end"][0]["object"], "Log");
}

TEST(TransitionEnd, ABadBindingIsAnErrorAtTheTransitions) {
  struct bad_case {
    const char* what;
    json keys;
    std::string message;
  };
  const bad_case cases[] = {
      {"an unknown operation",
       {{"on_end", {call_of("vanish")}}},
       R"(item 0: on_end: item 0: end_log of object "Log" has no operation "vanish")"},
      {"an object without the class",
       {{"on_end", {{{"object", "Menu"}, {"component", "end_log"}, {"method", "closed"}}}}},
       R"(item 0: on_end: item 0: object "Menu" has no end_log)"},
      {"a pose that is not a flag value",
       {{"on_end", {call_of("closed")}}, {"on_end_when", "on"}},
       "item 0: on_end_when: expected true or false"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = load_scene_text(menu_scene(c.keys), "menu.json", classes());
    ASSERT_EQ(r.errors.size(), 1u);
    // The pointer names the whole transitions field; which transition and which binding failed is
    // told by the "item 0" parts of the message.
    EXPECT_EQ(r.errors[0].pointer, "/objects/0/components/0/fields/transitions");
    // A substring match, so the message may have more text around the expected part.
    EXPECT_NE(r.errors[0].message.find(c.message), std::string::npos) << r.errors[0].message;
  }
}

}  // namespace
}  // namespace bq

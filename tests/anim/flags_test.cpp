/*
 * Checks that an animator keeps boolean flags by name even with no transitions or clips to use
 * them. Each case gets its own engine, applies its sets in order, lets frames pass and then
 * compares its reads. A name that was never set reads false.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/engine.h"
#include "tests/support/fixture.h"

namespace bq {
namespace {

// A name listed twice in sets ends with its later value. reads may also name flags that sets
// leaves out.
struct flag_case {
  const char* what;
  std::vector<std::pair<const char*, bool>> sets;
  std::vector<std::pair<const char*, bool>> reads;
};

TEST(AnimatorFlags, ReadBackTheLastValueSet) {
  const flag_case cases[] = {
      {"never set", {}, {{"back", false}, {"", false}}},
      {"set true", {{"back", true}}, {{"back", true}}},
      {"set true then false", {{"walk", true}, {"walk", false}}, {{"walk", false}}},
      {"set false then true", {{"walk", false}, {"walk", true}}, {{"walk", true}}},
      {"others stay apart",
       {{"SlideOut", true}, {"change", false}},
       {{"SlideOut", true}, {"change", false}, {"seetstop", false}}},
      {"names are case sensitive", {{"SlideOut", true}}, {{"slideout", false}, {"SlideOut", true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine e;
    e.scene().create("Model").add_component<animator>();
    test::run_frames(e, 1);
    // Components reach the animator the usual way, through its object.
    auto* a = e.scene().find("Model")->get_component<animator>();
    ASSERT_NE(a, nullptr);
    for (auto [name, value] : c.sets) a->set_bool(name, value);
    // Frames run before the reads, so a flag that did not outlast an update would show.
    test::run_frames(e, 2);
    for (auto [name, value] : c.reads) EXPECT_EQ(a->get_bool(name), value) << name;
  }
}

}  // namespace
}  // namespace bq

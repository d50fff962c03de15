/*
 * Checks the notes left behind when an operation gives up because a lookup found nothing. A small
 * component makes its lookups in a fixed order, and the tests compare how far it got with the
 * class, operation, name and component noted for the stop. The trace is shared between tests, so
 * the fixture empties it first and turns it back on afterwards.
 */
#include "platform/scene/lookup_trace.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/scene/scene.h"

namespace bq {
namespace {

class beacon : public component {
  BQ_COMPONENT(beacon)
};

// An operation of three lookups, each ending it when it finds nothing; `reached`
// counts the steps it got through.
class relay : public component {
  BQ_COMPONENT(relay)
 public:
  ref<scene_object> target;
  int reached = 0;

  void pass() {
    auto* tower = owner_scene().find("Tower");
    if (!found(tower, *this, "pass", "Tower")) return;
    ++reached;
    // The arguments are the same as for the object itself, so the type of the null pointer is what
    // lets the note say "beacon" here and leave that field empty above.
    if (!found(tower->get_component<beacon>(), *this, "pass", "Tower")) return;
    ++reached;
    if (!found(target, *this, "pass", "target")) return;
    ++reached;
  }
};

struct LookupTrace : testing::Test {
  LookupTrace() {
    stop_trace().clear();
    platform_log().clear();
  }
  // One test turns the keeping of notes off; without this, tests that run after it would find no
  // notes.
  ~LookupTrace() override { stop_trace().keep(true); }
};

TEST_F(LookupTrace, AnOperationStopsAtTheFirstLookupThatFindsNothing) {
  struct stop_case {
    const char* what;
    const char* tower_name;
    bool with_beacon;
    bool with_target;
    int reached;
    std::vector<missing_lookup> trace;
  };
  const stop_case cases[] = {
      {"the object is misnamed", "Towr", true, true, 0, {{"relay", "pass", "Tower", ""}}},
      {"the object lacks the component",
       "Tower",
       false,
       true,
       1,
       {{"relay", "pass", "Tower", "beacon"}}},
      {"the reference is left empty", "Tower", true, false, 2, {{"relay", "pass", "target", ""}}},
      {"everything is there", "Tower", true, true, 3, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    scene s;
    auto& tower = s.create(c.tower_name);
    if (c.with_beacon) tower.add_component<beacon>();
    auto* r = s.create("Relay").add_component<relay>();
    if (c.with_target) r->target = &tower;
    r->pass();
    EXPECT_EQ(r->reached, c.reached);
    // Taking the notes also empties the trace, so the next case starts with none.
    EXPECT_EQ(stop_trace().take(), c.trace);
    EXPECT_TRUE(platform_log().lines().empty());
  }
}

TEST_F(LookupTrace, ADestroyedReferenceReadsAsMissing) {
  scene s;
  auto& tower = s.create("Tower");
  tower.add_component<beacon>();
  auto& gone = s.create("Gone");
  auto* r = s.create("Relay").add_component<relay>();
  r->target = &gone;
  s.destroy(gone);
  // The reference was set, but once the frame has ended it reads as empty. The first two lookups
  // succeed, so the count is 2 and the note is the same as for a reference never filled in.
  s.end_frame();
  r->pass();
  EXPECT_EQ(r->reached, 2);
  EXPECT_EQ(stop_trace().stops(), (std::vector<missing_lookup>{{"relay", "pass", "target", ""}}));
}

TEST_F(LookupTrace, TakeEmptiesItAndAViewerThatKeepsNoneNotesNothing) {
  scene s;
  auto* r = s.create("Relay").add_component<relay>();
  r->pass();
  r->pass();
  const missing_lookup no_tower{"relay", "pass", "Tower", ""};
  // Two equal stops give two notes; repeats are not merged.
  EXPECT_EQ(stop_trace().take(), (std::vector<missing_lookup>{no_tower, no_tower}));
  EXPECT_TRUE(stop_trace().stops().empty());
  stop_trace().keep(false);
  r->pass();
  EXPECT_TRUE(stop_trace().stops().empty());
}

}  // namespace
}  // namespace bq

/*
 * Runs an engine without a display and checks what its components reach through it: the services,
 * the request to quit and the scene itself. Test components act in their start and update hooks,
 * so nothing happens until a frame is run. The results are then read from the recording services
 * the engine holds by default, from a replacement put in their place, or from counters on the
 * components.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/default_services.h"
#include "platform/engine.h"
#include "tests/support/fixture.h"

namespace bq {
namespace {

using lines = std::vector<std::string>;

// Calls a service of each kind from its hooks, the way the viewer's components do.
class service_user : public component {
  BQ_COMPONENT(service_user)
 public:
  void start() {
    // The services are looked up through the engine when the hook runs, so one replaced before the
    // first frame is the one used.
    auto& s = *engine().services;
    s.speech->initialize("en-US");
    s.speech->speak(object().name);
    // Reads the count and writes back one more; with nothing stored yet the read gives 0, so a
    // single start leaves 1.
    s.preferences->set_int("visits", s.preferences->get_int("visits") + 1);
    s.urls->open("https://example.com/" + object().name);
    s.store_pages->open_store_page("com.example.viewer");
    s.files->write_file(object().name + ".txt", "seen");
    s.bridge->create("android.content.Intent");
    s.scenes->reload();
    started_at = s.local_clock->now();
  }
  void update() {
    if (quit_in_update) engine().services->quit->quit();
  }
  void late_update() { ++late_updates; }

  bool quit_in_update = false;
  int late_updates = 0;
  local_time started_at;
};

TEST(EngineServices, ComponentsFindTheHeadlessDefaults) {
  engine e;
  // The clock must be set before the first frame, because start reads it there.
  e.defaults().local_clock.time = {2031, 7, 4, 9, 30, 0};
  auto* user = e.scene().create("Heart").add_component<service_user>();
  // Drops earlier log lines, so the check at the end covers this frame alone.
  test::take_log();
  test::run_frames(e, 1);

  auto& d = e.defaults();
  EXPECT_EQ(d.speech.calls(), (lines{"initialize en-US", "speak Heart"}));
  EXPECT_EQ(d.preferences.get_int("visits"), 1);
  EXPECT_EQ(d.urls.opened(), lines{"https://example.com/Heart"});
  EXPECT_EQ(d.store_pages.opened(), lines{"com.example.viewer"});
  EXPECT_EQ(d.files.files().at("Heart.txt"), "seen");
  EXPECT_EQ(d.bridge.call_lines(), lines{"new android.content.Intent() -> object 1"});
  // The request is only recorded here.
  EXPECT_EQ(d.scenes.requests(), lines{"reload"});
  EXPECT_EQ(user->started_at, (local_time{2031, 7, 4, 9, 30, 0}));
  EXPECT_TRUE(test::take_log().empty());
}

TEST(EngineServices, AServicePutInPlaceIsWhatComponentsReach) {
  engine e;
  recording_speech mine;
  // Only the pointer is swapped. The default speech recorder must stay empty, which shows that the
  // calls went to the new one and not to both.
  e.services.speech = &mine;
  e.scene().create("Skull").add_component<service_user>();
  test::run_frames(e, 1);
  EXPECT_EQ(mine.calls(), (lines{"initialize en-US", "speak Skull"}));
  EXPECT_TRUE(e.defaults().speech.calls().empty());
}

TEST(EngineServices, QuitAsksTheEngineAndTheFrameStillEnds) {
  engine e;
  auto* user = e.scene().create("Femur").add_component<service_user>();
  test::run_frames(e, 1);
  EXPECT_FALSE(e.quit_requested());
  user->quit_in_update = true;
  test::run_frames(e, 1);
  EXPECT_TRUE(e.quit_requested());
  // One late update for each of the two frames: quitting during update does not cut short the
  // frame it happens in.
  EXPECT_EQ(user->late_updates, 2);
}

class start_counter : public component {
  BQ_COMPONENT(start_counter)
 public:
  void start() { ++starts; }
  void update() { ++updates; }
  int starts = 0;
  int updates = 0;
};

// The caller gets the scene to hand over and, through the second argument, a plain pointer to its
// counter. The scene owns the counter, so the pointer is good only while the scene lives.
std::unique_ptr<scene> scene_named(const char* name, start_counter** counter) {
  auto s = std::make_unique<scene>(name);
  *counter = s->create("Counter").add_component<start_counter>();
  return s;
}

TEST(NextFrameScene, ReplacesTheSceneOnlyAtTheFrameBoundary) {
  engine e;
  start_counter* counter = nullptr;
  e.set_scene_next_frame(scene_named("next", &counter));
  // Handing over a scene changes nothing yet; the swap waits for the next frame, so code still
  // running never loses the scene under it.
  EXPECT_EQ(e.scene().name, "");
  test::run_frames(e, 1);
  EXPECT_EQ(e.scene().name, "next");
  EXPECT_EQ(counter->starts, 1);
  EXPECT_EQ(counter->updates, 1);
  // The counter was created in a scene that had no engine, so the swap has to connect it to this
  // one.
  EXPECT_EQ(counter->engine().services, &e.services);
  test::run_frames(e, 1);
  EXPECT_EQ(e.scene().name, "next");
  // A second frame neither swaps again nor starts the component again.
  EXPECT_EQ(counter->starts, 1);
}

TEST(NextFrameScene, TheLastHandedOverBeforeAFrameWins) {
  engine e;
  start_counter *first = nullptr, *second = nullptr;
  e.set_scene_next_frame(scene_named("first", &first));
  // From another thread, as the scene loader does.
  std::thread([&] { e.set_scene_next_frame(scene_named("second", &second)); }).join();
  // The join settles the order: first, then second, then the frame.
  test::run_frames(e, 1);
  EXPECT_EQ(e.scene().name, "second");
  EXPECT_EQ(second->starts, 1);
}

}  // namespace
}  // namespace bq

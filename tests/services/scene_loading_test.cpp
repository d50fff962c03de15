/*
 * Tests loading scenes in the background and swapping them into a running engine, along with the
 * build list that gives scenes their indices. A scene is built on a worker thread while the caller
 * holds a scene_load to wait on; it replaces the running scene only when the engine next runs a
 * frame, so the tests call wait and then run_frames. The gate, shared by the worker and the test
 * thread, stops a load halfway so that the middle state can be examined. Probes in the scene files
 * and in the starting scene show what was started, replaced or kept.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>

#include "app/component_catalogue.h"
#include "demo/tap_counter.h"
#include "platform/async_scene_loader.h"
#include "platform/content/reflection.h"
#include "platform/content/scene_loader.h"
#include "platform/core/clock.h"
#include "platform/engine.h"
#include "tests/services/temp_folder.h"
#include "tests/support/fixture.h"

namespace bq {
namespace {

using test::temp_folder;
using test::write_text;

// Counts its start hooks and notes the frame of the first.
class start_probe : public component {
  BQ_COMPONENT(start_probe)
 public:
  static void describe(class_builder<start_probe>& b) { BQ_FIELD(b, value); }
  void start() {
    ++starts;
    started_frame = engine().clock->frame_count();
  }
  int value = 0;
  int starts = 0;
  int64_t started_frame = -1;
};

// Holds the loader's worker inside a load while a test looks on: a `gated`
// component waits in its constructor until the gate opens.
struct load_gate {
  std::mutex mutex;
  std::condition_variable changed;
  // Open from the start, so a gated component built in a test that doesn't call close passes
  // straight through.
  bool open = true;
  bool reached = false;

  // Call this before starting the load. Clearing reached matters because an earlier pass leaves it
  // true, and wait_until_reached would then return before the new load got there.
  void close() {
    std::lock_guard lock(mutex);
    open = false;
    reached = false;
  }
  void let_through() {
    {
      std::lock_guard lock(mutex);
      open = true;
    }
    changed.notify_all();
  }
  void wait_until_reached() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return reached; });
  }
  // Runs on the thread that builds the component. Both waits share one condition variable, so each
  // rechecks its own flag on waking. The wait here gives up the mutex while it sleeps, which is
  // what lets wait_until_reached see its flag and let_through set open.
  void pass() {
    std::unique_lock lock(mutex);
    reached = true;
    changed.notify_all();
    changed.wait(lock, [this] { return open; });
  }
} gate;

class gated : public component {
  BQ_COMPONENT(gated)
 public:
  gated() { gate.pass(); }
};

class_registry test_classes() {
  class_registry classes;
  register_all_components(classes);
  classes.add<start_probe>();
  classes.add<gated>();
  return classes;
}

std::string scene_with_probe(const char* name, int value) {
  return std::string(R"({"name": ")") + name + R"(", "objects": [
    {"name": "Probe", "components": [{"type": "start_probe", "fields": {"value": )" +
         std::to_string(value) + R"(}}]},
    {"name": "Other", "position": [1, 2, 3]}]})";
}

// A content folder with a build list of two scenes, one that holds the loader
// at a gate, and some that fail.
struct fixture_content : temp_folder {
  fixture_content() {
    // The order fixes the build indices: first is 0 and second is 1. The other scenes below are
    // left out of the list, so they can be asked for by name only.
    write_text(*this / "scenes/build.json", R"(["first", "second"])");
    write_text(*this / "scenes/first.json", scene_with_probe("first", 4));
    write_text(*this / "scenes/second.json", scene_with_probe("second", 8));
    write_text(*this / "scenes/gated.json", R"({"name": "gated", "objects": [
      {"name": "Before", "components": [{"type": "start_probe"}]},
      {"name": "Gate", "components": [{"type": "gated"}]},
      {"name": "After", "components": [{"type": "start_probe"}]}]})");
    write_text(*this / "scenes/broken.json", R"({"name": "broken", "objects": [)");
    write_text(*this / "scenes/unknown_type.json", R"({"name": "unknown_type", "objects": [
      {"name": "A", "components": [{"type": "nope"}]}]})");
  }
};

class SceneLoading : public testing::Test {
 protected:
  // The body runs after all members are built. One frame is run so that the old scene is already
  // live before a test begins a load.
  SceneLoading() {
    auto& o = e.scene().create("Old");
    o.add_component<start_probe>();
    test::run_frames(e, 1);
    old_object = &o;
  }

  // Waits for a load and runs the frame that puts its scene in place.
  void finish(const std::shared_ptr<const scene_load>& load) {
    // The wait only means that the worker is finished; the frame afterwards makes the swap. A
    // failing ASSERT here returns from this helper, not from the calling test.
    load->wait();
    ASSERT_FALSE(load->failed()) << load->errors().front();
    test::run_frames(e, 1);
  }
  start_probe* probe() {
    auto* o = e.scene().find("Probe");
    return o ? o->get_component<start_probe>() : nullptr;
  }

  // The order of these members matters: the loader is built from the engine, the classes and the
  // folder, so it comes after them and is destroyed before them.
  fixture_content dir;
  class_registry classes = test_classes();
  engine e;
  async_scene_loader loader{e, classes, dir.path()};
  ref<scene_object> old_object;
};

TEST_F(SceneLoading, ALoadedSceneTakesOverAtTheStartOfTheNextFrame) {
  scene* before = &e.scene();
  auto load = loader.load("first");
  EXPECT_EQ(load->name(), "first");
  load->wait();
  EXPECT_TRUE(load->done());
  EXPECT_FALSE(load->failed());
  EXPECT_EQ(load->progress(), 1.0f);
  // Done, but the running scene stays until the frame boundary.
  EXPECT_EQ(&e.scene(), before);
  EXPECT_TRUE(old_object);

  test::run_frames(e, 1);
  EXPECT_EQ(e.scene().name, "first");
  EXPECT_FALSE(old_object);
  ASSERT_NE(probe(), nullptr);
  EXPECT_EQ(probe()->value, 4);
  // Its start hooks ran in that very frame, with the engine's services in reach.
  EXPECT_EQ(probe()->started_frame, e.clock.frame_count());
  EXPECT_EQ(probe()->engine().services, &e.services);
  EXPECT_EQ(loader.current_build_index(), 0);
}

TEST_F(SceneLoading, ProgressRisesWhileTheSceneIsBuiltOffTheMainThread) {
  gate.close();
  auto load = loader.load("gated");
  gate.wait_until_reached();
  // The worker is inside the build: the file is read and parsed, the scene half made.
  float midway = load->progress();
  EXPECT_GT(midway, 0.0f);
  EXPECT_LT(midway, 1.0f);
  EXPECT_FALSE(load->done());
  test::run_frames(e, 3);
  EXPECT_TRUE(old_object);
  EXPECT_EQ(load->progress(), midway);

  gate.let_through();
  // The loop samples as fast as it can and may see the same value twice, hence the check for "not
  // less" below. The read after the loop is needed because the last sample inside it may predate
  // the final 1.
  std::vector<float> seen{midway};
  while (!load->done()) seen.push_back(load->progress());
  seen.push_back(load->progress());
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  EXPECT_EQ(seen.back(), 1.0f);
  EXPECT_TRUE(old_object);

  test::run_frames(e, 1);
  EXPECT_EQ(e.scene().name, "gated");
  EXPECT_NE(e.scene().find("After"), nullptr);
}

TEST_F(SceneLoading, AFailedLoadLeavesTheRunningScene) {
  struct failure {
    std::function<std::shared_ptr<const scene_load>()> start;
    const char* says;
  };
  // "../scenes/first" would lead to a file that exists, so it must be turned down as a name rather
  // than as a missing file. Index 2 is one past the list's two entries.
  const failure failures[] = {
      {[&] { return loader.load("missing"); }, "cannot read the scene file"},
      {[&] { return loader.load("broken"); }, "malformed JSON"},
      {[&] { return loader.load("unknown_type"); }, "unknown component type"},
      {[&] { return loader.load("../scenes/first"); }, "is not a scene name"},
      {[&] { return loader.load(""); }, "is not a scene name"},
      {[&] { return loader.load_by_index(2); }, "no scene at build index 2"},
      {[&] { return loader.load_by_index(-1); }, "no scene at build index -1"},
  };
  old_object->get_component<start_probe>()->value = 21;
  for (auto& f : failures) {
    SCOPED_TRACE(f.says);
    auto load = f.start();
    load->wait();
    EXPECT_TRUE(load->done());
    EXPECT_TRUE(load->failed());
    EXPECT_EQ(load->progress(), 1.0f);
    auto errors = load->errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(f.says), std::string::npos) << errors[0];
    test::run_frames(e, 2);
    ASSERT_TRUE(old_object);
    EXPECT_EQ(old_object->get_component<start_probe>()->value, 21);
  }
}

TEST_F(SceneLoading, LoadsByBuildIndexAndReloadsAfresh) {
  finish(loader.load_by_index(1));
  EXPECT_EQ(e.scene().name, "second");
  EXPECT_EQ(loader.current_build_index(), 1);
  // The ref turns false when the old probe is destroyed. The two edits that follow make sure that
  // 8 and (1, 2, 3) after the reload come from the file and not from leftover state.
  ref<start_probe> first_probe = probe();
  probe()->value = 99;
  e.scene().find("Other")->transform().set_local_position({0, 0, 0});

  finish(loader.reload());
  EXPECT_EQ(e.scene().name, "second");
  EXPECT_FALSE(first_probe);
  ASSERT_NE(probe(), nullptr);
  EXPECT_EQ(probe()->value, 8);
  EXPECT_EQ(probe()->starts, 1);
  EXPECT_EQ(e.scene().find("Other")->transform().local_position(), (vec3{1, 2, 3}));
}

TEST_F(SceneLoading, ASceneOutsideTheBuildListCannotBeReloaded) {
  finish(loader.load("gated"));
  auto load = loader.reload();
  EXPECT_EQ(loader.current_build_index(), -1);
  // No wait comes first: with no index to load, reload is expected to hand back a load that is
  // already finished.
  ASSERT_TRUE(load->done());
  EXPECT_EQ(load->errors(),
            std::vector<std::string>{"the running scene \"gated\" is not in the build list"});
}

TEST_F(SceneLoading, OfTwoLoadsDoneBeforeAFrameTheLaterRuns) {
  auto a = loader.load("first");
  auto b = loader.load("second");
  a->wait();
  b->wait();
  test::run_frames(e, 1);
  EXPECT_EQ(e.scene().name, "second");
}

// Every field of every component, by object and class, as content writes it.
std::map<std::string, nlohmann::json> component_fields(const scene& s,
                                                       const class_registry& classes) {
  std::map<std::string, nlohmann::json> fields;
  // A component whose class isn't registered is skipped. The taps field of a tap_counter on Heart
  // gets the key "Heart/tap_counter.taps".
  for (auto* o : s.objects())
    for (auto& c : o->components())
      if (auto* cls = classes.find(c->class_name()))
        for (auto& f : cls->fields())
          fields[o->name + "/" + cls->name() + "." + f.name()] = f.get(*c);
  return fields;
}

TEST(DemoScene, ReloadBringsBackEveryStartValue) {
  class_registry classes;
  register_all_components(classes);
  engine e;
  async_scene_loader loader(e, classes, BQ_SOURCE_DIR "/content");
  ASSERT_EQ(loader.builds().names(), std::vector<std::string>{"demo"});
  auto first = loader.load_by_index(0);
  first->wait();
  ASSERT_FALSE(first->failed()) << first->errors().front();
  test::run_frames(e, 1);
  // Taken one frame after the swap, the same moment at which the reloaded scene is read, so that
  // both snapshots have had the same first frame.
  auto at_start = component_fields(e.scene(), classes);
  ASSERT_EQ(at_start.at("Heart/tap_counter.taps"), 0);

  for (const char* name : {"Heart", "Skull", "Femur"}) {
    auto* counter = e.scene().find(name)->get_component<tap_counter>();
    ASSERT_NE(counter, nullptr) << name;
    counter->on_pointer_down();
  }
  e.scene().find("Heart")->get_component<tap_counter>()->message = "pressed";
  test::run_frames(e, 1);
  // Without this check the last comparison would pass even if the presses had changed no field.
  ASSERT_NE(component_fields(e.scene(), classes), at_start);

  auto again = loader.reload();
  again->wait();
  ASSERT_FALSE(again->failed()) << again->errors().front();
  test::run_frames(e, 1);
  EXPECT_EQ(component_fields(e.scene(), classes), at_start);
  EXPECT_EQ(e.scene().find("Heart")->get_component<tap_counter>()->taps, 0);
  test::take_log();
}

TEST(ShippedBuildList, NamesScenesThatExist) {
  std::vector<content_error> errors;
  auto list = build_list::read(BQ_SOURCE_DIR "/content/scenes/build.json", errors);
  EXPECT_TRUE(errors.empty()) << errors.front().to_string();
  ASSERT_FALSE(list.names().empty());
  for (auto& name : list.names())
    EXPECT_TRUE(std::filesystem::is_regular_file(BQ_SOURCE_DIR "/content/scenes/" + name + ".json"))
        << name;
}

// A bad or repeated entry becomes an empty name rather than being dropped, so later entries keep
// their index: in ["menu", 3, "demo"] demo stays at 2. A fault in the file as a whole gives no
// names and one error without a pointer.
TEST(BuildList, ReadsNamesAndReportsWhatIsWrong) {
  struct list_case {
    const char* text;
    std::vector<std::string> names;   // "" where an entry did not read
    std::vector<std::string> errors;  // pointer: message
  };
  const list_case cases[] = {
      {R"(["menu", "demo"])", {"menu", "demo"}, {}},
      {R"([])", {}, {}},
      {R"(["menu", 3, "demo"])", {"menu", "", "demo"}, {"/1: expected a scene name, got 3"}},
      {R"(["demo", "demo"])", {"demo", ""}, {"/1: \"demo\" is listed twice"}},
      {R"(["../secret", ".hidden", "a/b"])",
       {"", "", ""},
       {"/0: \"../secret\" is not a scene name", "/1: \".hidden\" is not a scene name",
        "/2: \"a/b\" is not a scene name"}},
      {R"({"scenes": ["demo"]})", {}, {"a build list is a JSON array of scene names"}},
      {R"(["demo")", {}, {"malformed JSON"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    temp_folder dir;
    write_text(dir / "build.json", c.text);
    std::vector<content_error> errors;
    auto list = build_list::read(dir / "build.json", errors);
    EXPECT_EQ(list.names(), c.names);
    std::vector<std::string> said;
    for (auto& err : errors) {
      EXPECT_EQ(err.file, (dir / "build.json").string());
      said.push_back(err.pointer.empty() ? err.message : err.pointer + ": " + err.message);
    }
    EXPECT_EQ(said, c.errors);
  }
}

TEST(BuildList, IndexAndNameAgree) {
  // The empty name stands for an entry that did not read. It holds index 1 but can't be looked up:
  // index_of("") gives -1 and name_at(1) gives null, as it does for 3 and -1, which lie outside
  // the list.
  build_list list({"menu", "", "demo"});
  EXPECT_EQ(list.index_of("demo"), 2);
  EXPECT_EQ(list.index_of("menu"), 0);
  EXPECT_EQ(list.index_of("absent"), -1);
  EXPECT_EQ(list.index_of(""), -1);
  EXPECT_EQ(*list.name_at(2), "demo");
  EXPECT_EQ(list.name_at(1), nullptr);
  EXPECT_EQ(list.name_at(3), nullptr);
  EXPECT_EQ(list.name_at(-1), nullptr);
}

TEST(BuildList, AMissingFileIsReported) {
  temp_folder dir;
  std::vector<content_error> errors;
  auto list = build_list::read(dir / "build.json", errors);
  EXPECT_TRUE(list.names().empty());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].message, "cannot read the build list (No such file or directory)");
}

TEST(SceneFileProgress, RisesStageByStageToOne) {
  temp_folder dir;
  write_text(dir / "three.json", R"({"objects": [{"name": "A"}, {"name": "B"}, {"name": "C"}]})");
  class_registry classes;
  std::vector<float> seen;
  // The registry can stay empty since the objects have no components. The callback receives each
  // step directly, so the values must rise strictly, unlike the polled ones above, where repeats
  // are allowed.
  auto r = load_scene_file(dir / "three.json", classes, [&](float p) { seen.push_back(p); });
  ASSERT_TRUE(r.ok());
  ASSERT_FALSE(seen.empty());
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
  EXPECT_GT(seen.front(), 0.0f);
  EXPECT_EQ(seen.back(), 1.0f);
  // One step per object at least, between reading the file and setting the fields.
  EXPECT_GE(seen.size(), 4u);
}

}  // namespace
}  // namespace bq

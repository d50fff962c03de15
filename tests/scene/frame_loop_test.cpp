/*
 * Pins down the order in which one engine step calls component hooks, and which components get
 * them. Tracers append "object:hook" to one shared list, and each test steps the engine and reads
 * that list. Starts come first, then pointer presses, updates, waiting routines, late updates,
 * post-render, GUI and end-of-frame routines. The fixture's camera carries a tracer too, so its
 * lines are mixed in with those of the objects under test.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "tests/support/fixture.h"

namespace bq {
namespace {

// Shared by all tracers and all tests in the file, so it must be cleared before a stretch of
// frames is judged.
std::vector<std::string> trace;

// Logs every hook it has, tagged with its object's name.
class tracer : public component {
  BQ_COMPONENT(tracer)
 public:
  void start() { note("start"); }
  void update() {
    note("update");
    // The flag keeps later updates from starting the routine again. Its body runs straight to the
    // first wait, so it logs nothing in the frame that starts it.
    if (with_routine && !routine_started) {
      routine_started = true;
      start_routine("r", run());
    }
  }
  void late_update() { note("late"); }
  void on_pointer_down() { note("down"); }
  void on_post_render() { note("post"); }
  void on_gui() { note("gui"); }
  // Each turn of the loop logs twice in one frame: once after the updates, once after the GUI
  // hooks.
  routine run() {
    for (;;) {
      co_await next_frame{};
      note("routine");
      co_await end_of_frame{};
      note("eof");
    }
  }
  void note(const char* what) { trace.push_back(object().name + ":" + what); }
  bool with_routine = false;
  bool routine_started = false;
};

// Has no hooks at all, to show that merely being a component enrols nothing.
class quiet : public component {
  BQ_COMPONENT(quiet)
};

// A 2 x 2 square in the z = 0 plane, centred on its object, made of two triangles. The fixture's
// camera looks at its middle.
std::shared_ptr<mesh> quad_mesh() {
  auto m = std::make_shared<mesh>();
  m->positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  m->indices = {0, 1, 2, 0, 2, 3};
  return m;
}

class FrameLoop : public testing::Test {
 protected:
  void SetUp() override {
    // The list outlives each test, so lines from the one before would otherwise remain.
    trace.clear();
    e.screen = {100, 100};
    auto& cam = e.scene().create("Main Camera");
    cam.transform().set_position({0, 0, -10});
    auto* c = cam.add_component<camera>();
    c->orthographic = true;
    cam.add_component<tracer>();
  }
  engine e;
};

TEST_F(FrameLoop, HooksRunInTheEngineOrder) {
  auto& a = e.scene().create("A");
  // Set before the first step, since the tracer looks at it in its update.
  a.add_component<tracer>()->with_routine = true;
  a.add_component<mesh_renderer>()->mesh = quad_mesh();
  a.add_component<mesh_collider>();
  auto& b = e.scene().create("B");
  b.add_component<tracer>();

  e.step(test::frame_time);
  // Hooks run pass by pass, not object by object: every start precedes the first update. Only the
  // camera's object logs "post", and A's routine is still at its first wait.
  EXPECT_EQ(trace, (std::vector<std::string>{
                       "Main Camera:start", "A:start", "B:start", "Main Camera:update", "A:update",
                       "B:update", "Main Camera:late", "A:late", "B:late", "Main Camera:post",
                       "Main Camera:gui", "A:gui", "B:gui"}));
  trace.clear();
  // A press over A's collider: its pointer-down hook runs before updates.
  e.input.pointer_present = true;
  // The middle of the 100 x 100 screen, which falls on the origin, where A's quad lies.
  e.input.pointer_position = {50, 50};
  e.input.button_down[0] = e.input.button_held[0] = true;
  e.step(test::frame_time);
  EXPECT_EQ(trace, (std::vector<std::string>{"A:down", "Main Camera:update", "A:update", "B:update",
                                             "A:routine", "Main Camera:late", "A:late", "B:late",
                                             "Main Camera:post", "Main Camera:gui", "A:gui",
                                             "B:gui", "A:eof"}));
}

TEST_F(FrameLoop, PointerDownGoesOnlyToTheNearestEnabledCollider) {
  auto make = [&](const char* name, float z) {
    auto& o = e.scene().create(name);
    o.transform().set_position({0, 0, z});
    o.add_component<tracer>();
    o.add_component<mesh_renderer>()->mesh = quad_mesh();
    return o.add_component<mesh_collider>();
  };
  // The camera sits at z = -10, so Near is 10 units away and Far 15, both under the pointer.
  auto* near_col = make("Near", 0);
  make("Far", 5);
  // Gets the start lines out of the way; they would otherwise come first in the list that the
  // press helper reads.
  e.step(test::frame_time);
  auto press = [&] {
    trace.clear();
    e.input.pointer_present = true;
    e.input.pointer_position = {50, 50};
    e.input.button_down[0] = e.input.button_held[0] = true;
    e.step(test::frame_time);
    e.input.button_down[0] = e.input.button_held[0] = false;
    // The pointer hook runs before any update, so the first line names the object that was hit.
    return trace.front();
  };
  EXPECT_EQ(press(), "Near:down");
  // A disabled collider must not block the one behind it.
  near_col->enabled = false;
  EXPECT_EQ(press(), "Far:down");
}

TEST_F(FrameLoop, ObjectsActivatedLaterStartBeforeTheirFirstUpdate) {
  auto& parent = e.scene().create("Parent");
  auto& child = e.scene().create("Child", &parent);
  child.add_component<tracer>();
  parent.set_active(false);
  test::run_frames(e, 3);
  // rfind with position 0 can match only at the beginning, so this is a prefix test on the
  // object's name.
  for (auto& t : trace) EXPECT_EQ(t.rfind("Child", 0), std::string::npos) << t;
  trace.clear();
  parent.set_active(true);
  e.step(test::frame_time);
  auto first =
      std::find_if(trace.begin(), trace.end(), [](auto& t) { return t.rfind("Child", 0) == 0; });
  ASSERT_NE(first, trace.end());
  EXPECT_EQ(*first, "Child:start");
  EXPECT_NE(std::find(trace.begin(), trace.end(), "Child:update"), trace.end());
  // Start runs once only.
  trace.clear();
  parent.set_active(false);
  parent.set_active(true);
  e.step(test::frame_time);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "Child:start"), 0);
}

TEST_F(FrameLoop, DisabledComponentsSkipHooksButKeepTheirPlace) {
  auto& a = e.scene().create("A");
  auto* t = a.add_component<tracer>();
  t->enabled = false;
  e.step(test::frame_time);
  // No start was logged while disabled, so it is still owed and comes on the first enabled frame.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "A:start"), 0);
  t->enabled = true;
  trace.clear();
  e.step(test::frame_time);
  // Comes ahead even of the camera's update, because starts run before updates and the camera has
  // already started.
  EXPECT_EQ(trace[0], "A:start");
}

TEST_F(FrameLoop, ComponentsWithoutHooksAreNotEnrolled) {
  auto& o = e.scene().create("Q");
  o.add_component<quiet>();
  // Neither the quiet component nor the camera's tracer defines this hook.
  EXPECT_FALSE(e.scene().has_enrolled(hook::pointer_over));
  EXPECT_TRUE(e.scene().has_enrolled(hook::update));  // the tracers
}

TEST_F(FrameLoop, DestroyedObjectsReadAsGoneAtOnce) {
  auto& o = e.scene().create("Gone");
  auto* t = o.add_component<tracer>();
  // These refs are what may still be asked after the destroy; they must read as empty before
  // another step runs.
  ref<scene_object> r = &o;
  ref<tracer> rc = t;
  e.step(test::frame_time);
  e.scene().destroy(o);
  EXPECT_FALSE(r);
  EXPECT_FALSE(rc);
  EXPECT_EQ(e.scene().find("Gone"), nullptr);
  trace.clear();
  e.step(test::frame_time);
  for (auto& line : trace) EXPECT_EQ(line.rfind("Gone", 0), std::string::npos);
}

}  // namespace
}  // namespace bq

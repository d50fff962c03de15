#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "tests/support/fixture.h"

namespace bq {
namespace {

// Keeps the touches and pointer of every frame as its update sees them.
class touch_reader : public component {
  BQ_COMPONENT(touch_reader)
 public:
  void update() {
    touches.push_back(engine().input->touches);
    held.push_back(engine().input->button_held[0]);
  }
  std::vector<std::vector<touch>> touches;
  std::vector<bool> held;
};

// Counts the pointer hooks its object receives.
class press_counter : public component {
  BQ_COMPONENT(press_counter)
 public:
  void on_pointer_down() { ++downs; }
  void on_pointer_drag() { ++drags; }
  int downs = 0, drags = 0;
};

// A 200 x 100 screen looking at a 2 x 2 quad through an orthographic camera
// 10 units high: the quad covers pixels 90..110 across and 40..60 up.
class EngineInput : public testing::Test {
 protected:
  void SetUp() override {
    e.screen = {200, 100};
    e.set_input_source(&in);
    auto& cam = e.scene().create("Main Camera");
    cam.transform().set_position({0, 0, -10});
    cam.add_component<camera>()->orthographic = true;
    reader = cam.add_component<touch_reader>();

    auto quad = std::make_shared<mesh>();
    quad->positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    quad->indices = {0, 1, 2, 0, 2, 3};
    auto& target = e.scene().create("Target");
    target.add_component<mesh_renderer>()->mesh = quad;
    target.add_component<mesh_collider>();
    counter = target.add_component<press_counter>();
  }
  void run_script() {
    while (!in.idle()) e.step(test::frame_time);
  }

  engine e;
  scripted_input in{test::frame_time};
  touch_reader* reader = nullptr;
  press_counter* counter = nullptr;
};

TEST_F(EngineInput, UpdateSeesTheTouchesOfEachFrame) {
  in.drag({100, 50}, {130, 80}, 3 * test::frame_time);
  run_script();
  e.step(test::frame_time);

  const auto& seen = reader->touches;
  ASSERT_EQ(seen.size(), 6u);
  const touch_phase phases[] = {touch_phase::began, touch_phase::moved, touch_phase::moved,
                                touch_phase::moved, touch_phase::ended};
  for (size_t i = 0; i < 5; ++i) {
    ASSERT_EQ(seen[i].size(), 1u) << "frame " << i;
    EXPECT_EQ(seen[i][0].phase, phases[i]) << "frame " << i;
  }
  EXPECT_EQ(seen[0][0].position, (vec2{100, 50}));
  EXPECT_EQ(seen[3][0].position, (vec2{130, 80}));
  EXPECT_NEAR(seen[2][0].delta_position.x, 10, 1e-4);
  EXPECT_NEAR(seen[2][0].delta_position.y, 10, 1e-4);
  // Delta times come from the engine's clock.
  EXPECT_NEAR(seen[2][0].delta_time, test::frame_time, 1e-5);
  EXPECT_TRUE(seen[5].empty());
  EXPECT_EQ(reader->held, (std::vector<bool>{true, true, true, true, false, false}));
}

TEST_F(EngineInput, PressesGoToTheColliderUnderTheFirstFinger) {
  in.tap({20, 20});  // beside the quad
  run_script();
  EXPECT_EQ(counter->downs, 0);

  in.drag({105, 45}, {180, 90}, 4 * test::frame_time);
  run_script();
  EXPECT_EQ(counter->downs, 1);
  // The press drags on every held frame after it, even off the quad.
  EXPECT_EQ(counter->drags, 4);

  // A second finger does not press: only the first touch drives the pointer.
  in.finger_down(0, {20, 20});
  e.step(test::frame_time);
  in.finger_down(1, {100, 50});
  e.step(test::frame_time);
  EXPECT_EQ(counter->downs, 1);
}

}  // namespace
}  // namespace bq

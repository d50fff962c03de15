#include <gtest/gtest.h>

#include "platform/ui/canvas_group.h"
#include "platform/ui/text_label.h"
#include "tests/ui/ui_scene.h"

namespace bq {
namespace {

using test::click_count;

// Two buttons that overlap: Front, added later, draws over Back's right half.
class Press : public testing::Test, public test::ui_scene {
 protected:
  Press() {
    back = &button_element("Back", nullptr, {.anchored = {-100, 0}, .size_delta = {400, 200}});
    front = &button_element("Front", nullptr, {.anchored = {100, 0}, .size_delta = {400, 200}});
    e.step(test::frame_time);
  }
  button *back, *front;
};

TEST_F(Press, GoesToTheTopmostButtonOnly) {
  click_count b(*back), f(*front);
  vec2 overlap = (middle(*back) + middle(*front)) * 0.5f;
  in.tap(overlap);
  play();
  EXPECT_EQ(f.clicks, 1);
  EXPECT_EQ(b.clicks, 0);

  in.tap(middle(*back) - vec2{40, 0});  // the part of Back that Front leaves free
  play();
  EXPECT_EQ(b.clicks, 1);
  EXPECT_EQ(f.clicks, 1);
}

TEST_F(Press, ReleasingElsewhereDoesNotClick) {
  click_count b(*back), f(*front);
  vec2 away{20, 20};
  in.drag(middle(*front), away, 0.2);  // pressed on Front, released off every button
  play();
  in.drag(away, middle(*front), 0.2);  // pressed off every button, released on Front
  play();
  in.drag(middle(*front) + vec2{60, 0}, middle(*back) - vec2{40, 0}, 0.2);  // Front to Back
  play();
  EXPECT_EQ(f.clicks, 0);
  EXPECT_EQ(b.clicks, 0);

  // Moving about on the button and coming back still clicks it.
  in.finger_down(0, middle(*front));
  in.finger_move(0, away);
  e.step(test::frame_time);
  e.step(test::frame_time);
  in.finger_move(0, middle(*front) + vec2{10, 0});
  in.finger_up(0);
  play();
  EXPECT_EQ(f.clicks, 1);
}

TEST_F(Press, ReachesTheButtonThroughItsLabel) {
  click_count f(*front);
  auto& label = e.scene().create("Label", &front->object());
  test::lay_out(label, {.anchor_min = {0, 0}, .anchor_max = {1, 1}, .size_delta = {0, 0}});
  label.add_component<text_label>()->text = "Go";
  in.tap(middle(*front));
  play();
  EXPECT_EQ(f.clicks, 1);
}

TEST_F(Press, ANotInteractableButtonSwallowsThePress) {
  click_count b(*back), f(*front);
  vec2 overlap = (middle(*back) + middle(*front)) * 0.5f;
  const std::function<void()> blocks[] = {
      [&] { front->interactable = false; },
      [&] {
        front->interactable = true;
        front->object().add_component<canvas_group>()->interactable = false;
      },
  };
  for (auto& block : blocks) {
    block();
    in.tap(overlap);
    play();
  }
  EXPECT_EQ(f.clicks, 0);
  EXPECT_EQ(b.clicks, 0);  // the press does not fall through to the button behind
  front->click();
  EXPECT_EQ(f.clicks, 0);
}

TEST_F(Press, EachFingerClicksOnItsOwn) {
  click_count b(*back), f(*front);
  vec2 on_back = middle(*back) - vec2{40, 0}, on_front = middle(*front) + vec2{40, 0};
  in.finger_down(0, on_back);
  e.step(test::frame_time);
  in.finger_down(1, on_front);
  e.step(test::frame_time);
  in.finger_up(1);
  e.step(test::frame_time);
  EXPECT_EQ(f.clicks, 1);
  EXPECT_EQ(b.clicks, 0);  // finger 0 is still down
  in.finger_up(0);
  e.step(test::frame_time);
  EXPECT_EQ(b.clicks, 1);

  // A finger that lifts off elsewhere clicks nothing, even while another taps.
  in.finger_down(0, on_back);
  in.finger_down(1, on_front);
  e.step(test::frame_time);
  in.finger_move(0, {20, 20});
  in.finger_up(1);
  e.step(test::frame_time);
  in.finger_up(0);
  e.step(test::frame_time);
  EXPECT_EQ(f.clicks, 2);
  EXPECT_EQ(b.clicks, 1);
}

TEST_F(Press, ACanceledTouchClicksNothing) {
  click_count f(*front);
  in.finger_down(0, middle(*front));
  e.step(test::frame_time);
  in.finger_cancel(0);
  e.step(test::frame_time);
  EXPECT_EQ(f.clicks, 0);
}

TEST_F(Press, ClicksRunBoundCallsBeforeListeners) {
  std::vector<std::string> order;
  bound_call call;
  call.invoke = [&] { order.push_back("bound"); };
  front->bindings.push_back(call);
  front->on_click.add_listener([&] { order.push_back("listener"); });
  int removed = front->on_click.add_listener([&] { order.push_back("removed"); });
  front->on_click.remove_listener(removed);
  in.tap(middle(*front));
  play();
  EXPECT_EQ(order, (std::vector<std::string>{"bound", "listener"}));
}

}  // namespace
}  // namespace bq

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_view.h"
#include "tests/ui/ui_scene.h"

namespace bq {
namespace {

using test::click_count;

// Writes down the drag hooks its object gets, with the pointer of each.
class drag_log : public component {
  BQ_COMPONENT(drag_log)
 public:
  struct entry {
    std::string what;
    vec2 position;
  };
  std::vector<entry> entries;
  void on_begin_drag() { note("begin"); }
  void on_drag() { note("drag"); }
  void on_end_drag() { note("end"); }

 private:
  void note(const char* what) {
    const pointer_event* e = engine().ui->current_event();
    entries.push_back({what, e ? e->position : vec2{-1, -1}});
  }
};

// A 400 x 400 unit list (pixels 170..370 x 485..685) scrolling a 2400 unit high
// column that starts with its top at the list's top; a button sits on the column.
class Scroll : public testing::Test, public test::ui_scene {
 protected:
  Scroll() {
    auto& list = element("List", nullptr, {.size_delta = {400, 400}});
    list.add_component<image>();
    list.add_component<rect_mask>();
    view = list.add_component<scroll_view>();
    log = list.add_component<drag_log>();
    auto& column = element(
        "Column", &list,
        {.anchor_min = {0, 1}, .anchor_max = {1, 1}, .pivot = {0.5f, 1}, .size_delta = {0, 2400}});
    view->content = column.get_component<rect_transform>();
    view->horizontal = false;
    item = &button_element(
        "Item", &column, {.anchor_min = {0.5f, 1}, .anchor_max = {0.5f, 1}, .anchored = {0, -300}});
    e.step(test::frame_time);
  }
  rect column_rect() const { return view->content->world_rect(); }
  rect list_rect() const { return view->object().get_component<rect_transform>()->world_rect(); }

  scroll_view* view;
  drag_log* log;
  button* item;
};

TEST_F(Scroll, ADragMovesTheContentWithTheFingerAndNotifiesTheObject) {
  view->inertia = false;
  std::vector<vec2> changes;
  view->on_value_changed.add_listener([&](vec2 p) { changes.push_back(p); });
  EXPECT_FLOAT_EQ(view->vertical_normalized_position(), 1);

  in.drag({270, 500}, {270, 680}, 0.15);  // 180 pixels up in 9 frames: 360 units
  play();
  EXPECT_NEAR(column_rect().max().y, list_rect().max().y + 180, 1e-3f);
  EXPECT_NEAR(view->vertical_normalized_position(), 1 - 360.0f / 2000.0f, 1e-5f);
  ASSERT_FALSE(changes.empty());
  EXPECT_NEAR(changes.back().y, view->vertical_normalized_position(), 1e-5f);
  EXPECT_FALSE(view->is_dragging());

  // Begin once the finger has moved past the threshold, a step for every frame
  // it moves (9 frames of 20 pixels), the end on release.
  ASSERT_EQ(log->entries.size(), 11u);
  EXPECT_EQ(log->entries.front().what, "begin");
  for (std::size_t i = 1; i < 10; ++i) {
    EXPECT_EQ(log->entries[i].what, "drag") << i;
    EXPECT_NEAR(log->entries[i].position.y, 500 + 20.0f * static_cast<float>(i), 1e-3f);
  }
  EXPECT_EQ(log->entries.back().what, "end");
  EXPECT_EQ(ui().current_event(), nullptr);
}

TEST_F(Scroll, MovementIsClampedToTheContent) {
  view->inertia = false;
  in.drag({270, 670}, {270, 520}, 0.25);  // down from the top: nothing to show above
  play();
  EXPECT_FLOAT_EQ(view->vertical_normalized_position(), 1);
  EXPECT_NEAR(column_rect().max().y, list_rect().max().y, 1e-3f);

  in.drag({270, 490}, {270, 1160}, 0.5);  // 1340 units up, past the end of 2000 hidden
  in.wait(0.1);
  in.drag({270, 490}, {270, 1160}, 0.5);
  play();
  EXPECT_FLOAT_EQ(view->vertical_normalized_position(), 0);
  EXPECT_NEAR(column_rect().min().y, list_rect().min().y, 1e-3f);
}

TEST_F(Scroll, InertiaCarriesOnAfterReleaseAndDecays) {
  in.drag({270, 500}, {270, 680}, 0.15);
  play();
  float speed = view->velocity().y;
  float top = column_rect().max().y;
  EXPECT_GT(speed, 0);
  int frames = 0;
  while (view->velocity().y > 0 && frames < 600) {
    e.step(test::frame_time);
    ++frames;
    EXPECT_LT(view->velocity().y, speed);
    // Each frame that ends still moving has carried the content further up.
    if (view->velocity().y > 0) {
      EXPECT_GT(column_rect().max().y, top);
    }
    EXPECT_GE(column_rect().max().y, top);
    speed = view->velocity().y;
    top = column_rect().max().y;
  }
  EXPECT_EQ(view->velocity(), vec2{});
  EXPECT_GT(frames, 10);
  EXPECT_LT(frames, 600);
  e.step(test::frame_time);
  EXPECT_EQ(column_rect().max().y, top);  // at rest it stays
  EXPECT_GT(view->vertical_normalized_position(), 0);
}

TEST_F(Scroll, APressStopsTheMovement) {
  in.drag({270, 500}, {270, 680}, 0.15);
  play();
  test::run_frames(e, 3);
  ASSERT_GT(view->velocity().y, 0);
  in.finger_down(0, {270, 600});
  e.step(test::frame_time);
  float top = column_rect().max().y;
  EXPECT_EQ(view->velocity(), vec2{});
  test::run_frames(e, 5);
  EXPECT_EQ(column_rect().max().y, top);
}

struct position_case {
  float set, reads;
};

TEST_F(Scroll, NormalizedPositionMovesTheContent) {
  const position_case cases[] = {{0, 0}, {0.25f, 0.25f}, {1, 1}, {1.5f, 1}, {-1, 0}, {0.5f, 0.5f}};
  for (auto& c : cases) {
    view->set_vertical_normalized_position(c.set);
    EXPECT_NEAR(view->vertical_normalized_position(), c.reads, 1e-5f) << c.set;
    // 2000 units (1000 pixels) hidden; 0 shows the bottom, 1 the top.
    EXPECT_NEAR(column_rect().max().y, list_rect().max().y + 1000 * (1 - c.reads), 1e-2f) << c.set;
  }
  std::vector<vec2> changes;
  view->on_value_changed.add_listener([&](vec2 p) { changes.push_back(p); });
  view->set_normalized_position({0, 0.75f});
  e.step(test::frame_time);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_NEAR(changes[0].y, 0.75f, 1e-5f);
  e.step(test::frame_time);
  EXPECT_EQ(changes.size(), 1u);  // nothing moved since
}

TEST_F(Scroll, HorizontalPositionAndContentThatFits) {
  auto* column = view->content.get();
  view->horizontal = true;
  column->set_size_delta({800, 2400});  // 1200 wide: 800 hidden, centred
  EXPECT_NEAR(view->horizontal_normalized_position(), 0.5f, 1e-5f);
  view->set_horizontal_normalized_position(0);
  EXPECT_NEAR(column_rect().min().x, list_rect().min().x, 1e-3f);
  view->set_horizontal_normalized_position(1);
  EXPECT_NEAR(column_rect().max().x, list_rect().max().x, 1e-3f);

  column->set_size_delta({0, 100});  // shorter than the list: held at the top by its pivot
  e.step(test::frame_time);
  EXPECT_NEAR(column_rect().max().y, list_rect().max().y, 1e-3f);
  in.drag({270, 520}, {270, 670}, 0.25);
  play();
  EXPECT_NEAR(column_rect().max().y, list_rect().max().y, 1e-3f);
  EXPECT_EQ(view->vertical_normalized_position(), 0);
}

TEST_F(Scroll, ADragThatStartsOnAButtonScrollsInsteadOfClicking) {
  view->inertia = false;
  click_count clicks(*item);
  vec2 on_item = middle(*item);
  in.drag(on_item, on_item + vec2{0, 60}, 0.2);
  play();
  EXPECT_EQ(clicks.clicks, 0);
  EXPECT_NEAR(column_rect().max().y, list_rect().max().y + 60, 1e-3f);

  in.drag(middle(*item), middle(*item) + vec2{0, 5}, 0.1);  // within the threshold
  play();
  EXPECT_EQ(clicks.clicks, 1);
  EXPECT_NEAR(column_rect().max().y, list_rect().max().y + 60, 1e-3f);
}

}  // namespace
}  // namespace bq

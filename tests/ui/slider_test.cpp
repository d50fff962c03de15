/*
 * Checks a slider's value rules and how presses and drags on its track become values. The first
 * two tests drive a bare component through its setters to cover clamping, rounding and
 * notifications. The fixture adds a laid-out track with fill and handle, and its tests script
 * fingers in pixels and play them out before reading the value. The track is 200 pixels long for a
 * range of 100, so two pixels along it are one unit of value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/slider.h"
#include "tests/support/expect_near.h"
#include "tests/ui/ui_scene.h"

namespace bq {
namespace {

struct clamp_case {
  float min, max;
  bool whole;
  float set, value;
};

TEST(Slider, TheValueStaysInTheRange) {
  // Whole-number rows round to the nearest integer and exact halves to the even one: 2.5 gives 2,
  // 3.5 gives 4 and -2.5 gives -2. The limits still hold, so 12.5 ends at 10.
  const clamp_case cases[] = {
      {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 1.5f, 1},   {0, 1, false, -0.5f, 0},
      {2, 5, false, 4, 4},         {2, 5, false, 1, 2},      {0, 10, true, 3.4f, 3},
      {0, 10, true, 3.6f, 4},      {0, 10, true, 2.5f, 2},   {0, 10, true, 3.5f, 4},
      {0, 10, true, 12.5f, 10},    {-5, 5, true, -2.5f, -2},
  };
  scene s;
  auto* sl = s.create("Slider").add_component<slider>();
  for (auto& c : cases) {
    // One slider serves all rows, so the range passes through mixed states: going from 0..1 to
    // 2..5, the minimum is briefly above the old maximum. The value is checked once all settings
    // of the row are in place.
    sl->set_min_value(c.min);
    sl->set_max_value(c.max);
    sl->set_whole_numbers(c.whole);
    sl->set_value(c.set);
    EXPECT_FLOAT_EQ(sl->value(), c.value) << c.min << ".." << c.max << " set " << c.set;
  }
}

TEST(Slider, ChangesReachTheListenersOnlyWhenTheValueMoves) {
  scene s;
  auto* sl = s.create("Slider").add_component<slider>();
  std::vector<float> seen;
  sl->on_value_changed.add_listener([&](float v) { seen.push_back(v); });
  // Widening the range first lets 7.3 through unclamped. The value itself does not move here, so
  // nothing is reported.
  sl->set_max_value(10);
  sl->set_value(7.3f);
  sl->set_value(7.3f);
  sl->set_whole_numbers(true);  // 7.3 becomes 7
  sl->set_max_value(5);         // 7 becomes 5
  // 5 already lies within 1..5, so this adds no entry.
  sl->set_min_value(1);
  sl->set_value_without_notify(2);
  // The repeated 7.3, the range changes that left the value alone and the silent set to 2 are all
  // absent.
  EXPECT_EQ(seen, (std::vector<float>{7.3f, 7, 5}));
  EXPECT_FLOAT_EQ(sl->value(), 2);
  // (2 - 1) / (5 - 1) = 0.25.
  EXPECT_FLOAT_EQ(sl->normalized_value(), 0.25f);
}

// A slider 400 x 40 units (200 x 20 pixels, 170..370 across) whose handle, 40
// units wide, slides on the whole track, with a fill behind it.
class SliderDrag : public testing::Test, public test::ui_scene {
 protected:
  SliderDrag() {
    auto& o = element("Zoom", nullptr, {.size_delta = {400, 40}});
    o.add_component<image>();
    sl = o.add_component<slider>();
    const test::layout fill{.anchor_min = {0, 0}, .anchor_max = {1, 1}, .size_delta = {0, 0}};
    // The fill starts stretched over the track; the slider then moves its anchors to show the
    // value. It is created before the handle so that the handle draws on top.
    sl->fill_rect = image_element("Fill", &o, fill).rect_transform();
    sl->handle_rect = image_element("Handle", &o, {.size_delta = {40, 40}}).rect_transform();
    sl->set_max_value(100);
    e.step(test::frame_time);
  }
  slider* sl;
};

TEST_F(SliderDrag, APressOnTheTrackJumpsAndADragFollows) {
  std::vector<float> seen;
  sl->on_value_changed.add_listener([&](float v) { seen.push_back(v); });
  // At value 0 the handle is centred on pixel 170 and ends at 180, so the press at 220 lands on
  // bare track and jumps to (220 - 170) / 200 of the range, which is 25.
  in.drag({220, 585}, {320, 585}, 0.2);  // from a quarter to three quarters
  play();
  EXPECT_FLOAT_EQ(seen.front(), 25);
  EXPECT_NEAR(sl->value(), 75, 1e-3f);
  // The fill reaches the value and the handle sits on it.
  test::expect_near(sl->fill_rect->anchor_max(), {0.75f, 1});
  EXPECT_NEAR(sl->handle_rect->world_rect().center().x, 320, 1e-3f);

  // Pixel 500 is beyond the track's end at 370, so the value stops at the maximum.
  in.drag({320, 585}, {500, 585}, 0.1);  // past the end
  play();
  EXPECT_FLOAT_EQ(sl->value(), 100);
}

TEST_F(SliderDrag, APressOnTheHandleKeepsItsPlace) {
  sl->set_value(50);  // the handle spans 260..280 pixels
  // The press is 6 pixels right of the handle's centre and that distance is kept. If the centre
  // jumped to the finger, the drag would end at (296 - 170) / 2 = 63 instead of 60.
  in.drag({276, 585}, {296, 585}, 0.1);
  play();
  EXPECT_NEAR(sl->value(), 60, 1e-3f);  // moved by 20 of 200 pixels, no jump to 276
}

struct direction_case {
  slider_direction direction;
  vec2 press;
  float value;
};

TEST_F(SliderDrag, DirectionsReadTheTrackTheirWay) {
  auto& track = *sl->object().get_component<rect_transform>();
  const direction_case cases[] = {
      {slider_direction::left_to_right, {220, 585}, 25},
      {slider_direction::right_to_left, {220, 585}, 75},
      {slider_direction::bottom_to_top, {270, 535}, 25},
      {slider_direction::top_to_bottom, {270, 535}, 75},
  };
  for (auto& c : cases) {
    bool vertical = c.direction == slider_direction::bottom_to_top ||
                    c.direction == slider_direction::top_to_bottom;
    // The track turns about its centre at (270, 585), so upright it covers y from 485 to 685 and
    // pixel 535 is a quarter of the way up.
    track.set_size_delta(vertical ? vec2{40, 400} : vec2{400, 40});
    sl->direction = c.direction;
    // Puts the handle back at the zero end, clear of the press point, so that the tap lands on the
    // track and jumps.
    sl->set_value(0);
    in.tap(c.press);
    play();
    EXPECT_NEAR(sl->value(), c.value, 1e-3f) << static_cast<int>(c.direction);
  }
}

TEST_F(SliderDrag, ANotInteractableSliderKeepsItsValue) {
  sl->interactable = false;
  // The same drag takes an interactable slider to 75.
  in.drag({220, 585}, {320, 585}, 0.2);
  play();
  EXPECT_FLOAT_EQ(sl->value(), 0);
}

}  // namespace
}  // namespace bq

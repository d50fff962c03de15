/*
 * Checks which graphic a screen point or a finger hits when images overlap, nest and span two
 * canvases. A four-image scene is built and stepped once, then queried in pixels through the UI
 * system. The table test builds a new scene for each row, so one row's change cannot affect the
 * next, while the fixture tests share the same layout for listing, canvas order and finger
 * queries. Several queries follow a change with no step between, so they depend on the hit test
 * reading the current state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_mask.h"
#include "tests/ui/ui_scene.h"

namespace bq {
namespace {

// On the 540 x 1170 screen (scale 0.5): a backdrop over everything, a panel at
// pixels 120..420 x 435..735, a card in its middle at 220..320 x 535..635 and a
// badge on the card's upper right corner at 295..345 x 610..660.
struct raycast_scene : test::ui_scene {
  // Creation order matters: later siblings draw over earlier ones and children over their parents,
  // which puts the backdrop at the bottom and the badge on top.
  raycast_scene() {
    back = &image_element("Back", nullptr,
                          {.anchor_min = {0, 0}, .anchor_max = {1, 1}, .size_delta = {0, 0}});
    panel = &image_element("Panel", nullptr, {.size_delta = {600, 600}});
    card = &image_element("Card", &panel->object(), {.size_delta = {200, 200}});
    badge = &image_element("Badge", &card->object(),
                           {.anchor_min = {1, 1}, .anchor_max = {1, 1}, .size_delta = {100, 100}});
    e.step(test::frame_time);
  }
  // A null result means that no graphic took the ray; it becomes a word so that tables can expect
  // it like a name.
  std::string hit_at(vec2 p) {
    graphic* g = ui().raycast(p);
    return g ? g->object().name : "nothing";
  }
  image *back, *panel, *card, *badge;
};

// Adds the test base to the plain scene struct, which the table test needs to construct by itself
// inside its loop.
class Raycast : public testing::Test, public raycast_scene {};

constexpr vec2 on_badge{300, 620};      // inside the badge, the card, the panel
constexpr vec2 badge_only{340, 655};    // inside the badge, outside the card
constexpr vec2 outside_panel{60, 100};  // only the backdrop

struct raycast_case {
  const char* what;
  std::function<void(raycast_scene&)> change;
  vec2 point;
  const char* hit;
};

TEST(RaycastCases, FindsTheTopmostGraphicThatTakesRays) {
  // Adds a new group on each call, so a row calls it once for each image. The rows hold it by
  // reference, which works because they run while it is in scope.
  auto group_on = [](image* g) { return g->object().add_component<canvas_group>(); };
  const raycast_case cases[] = {
      {"the deepest last child wins", [](raycast_scene&) {}, on_badge, "Badge"},
      {"not a raycast target", [](raycast_scene& t) { t.badge->raycast_target = false; }, on_badge,
       "Card"},
      {"a disabled graphic", [](raycast_scene& t) { t.badge->enabled = false; }, on_badge, "Card"},
      {"an inactive subtree", [](raycast_scene& t) { t.card->object().set_active(false); },
       on_badge, "Panel"},
      {"alpha 0 still blocks", [&](raycast_scene& t) { group_on(t.card)->alpha = 0; }, on_badge,
       "Badge"},
      {"not interactable still blocks",
       [&](raycast_scene& t) { group_on(t.panel)->interactable = false; }, on_badge, "Badge"},
      {"a group that lets rays through, down its subtree",
       [&](raycast_scene& t) { group_on(t.card)->blocks_raycasts = false; }, on_badge, "Panel"},
      {"a group that ignores the groups above",
       [&](raycast_scene& t) {
         // Alone this would take the badge out too and leave Panel as the hit.
         group_on(t.card)->blocks_raycasts = false;
         // Cuts the badge off from the card's group, so it takes rays again although its parent
         // does not.
         group_on(t.badge)->ignore_parent_groups = true;
       },
       on_badge, "Badge"},
      {"a disabled group has no effect",
       [&](raycast_scene& t) {
         auto* g = group_on(t.card);
         g->blocks_raycasts = false;
         // Without this line the row would expect Panel, as in the row where the card's group is
         // enabled.
         g->enabled = false;
       },
       on_badge, "Badge"},
      {"outside the parent without a mask", [](raycast_scene&) {}, badge_only, "Badge"},
      {"a mask clips what is below it",
       [](raycast_scene& t) { t.card->object().add_component<rect_mask>(); }, badge_only, "Panel"},
      {"the backdrop around the panel", [](raycast_scene&) {}, outside_panel, "Back"},
      {"nothing that takes rays", [](raycast_scene& t) { t.back->raycast_target = false; },
       outside_panel, "nothing"},
      {"a disabled canvas takes no rays", [](raycast_scene& t) { t.main_canvas->enabled = false; },
       on_badge, "nothing"},
  };
  for (auto& c : cases) {
    raycast_scene t;
    c.change(t);
    EXPECT_EQ(t.hit_at(c.point), c.hit) << c.what;
    // The yes or no query must agree with the raycast in every row, including those where nothing
    // is hit.
    EXPECT_EQ(t.ui().is_point_over_ui(c.point), std::string(c.hit) != "nothing") << c.what;
  }
}

TEST_F(Raycast, ListsEveryHitTopmostFirst) {
  // The point lies inside all four images, and the list runs opposite to the draw order, which
  // starts at the bottom.
  auto hits = ui().raycast_all(on_badge);
  std::vector<std::string> names;
  for (auto* g : hits) names.push_back(g->object().name);
  EXPECT_EQ(names, (std::vector<std::string>{"Badge", "Card", "Panel", "Back"}));
}

struct sort_case {
  int overlay_order;
  const char* hit;
};

TEST_F(Raycast, CanvasesStackBySortOrderThenSceneOrder) {
  auto& overlay = e.scene().create("Overlay");
  auto* c = overlay.add_component<canvas>();
  image_element("Cover", &overlay, {.size_delta = {1080, 2340}});
  // Below 0 the overlay goes under the main canvas. At 0 the two tie, and the overlay wins because
  // it was created later.
  const sort_case cases[] = {{-1, "Badge"}, {0, "Cover"}, {1, "Cover"}};
  for (auto& k : cases) {
    c->sort_order = k.overlay_order;
    e.step(test::frame_time);
    EXPECT_EQ(hit_at(on_badge), k.hit) << "overlay sort order " << k.overlay_order;
  }
  // The loop leaves the overlay at 1, so 2 lifts the main canvas above it.
  main_canvas->sort_order = 2;
  EXPECT_EQ(hit_at(on_badge), "Badge");
  auto order = ui().draw_order().graphics();
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front()->object().name, "Cover");
  EXPECT_EQ(order.back()->object().name, "Badge");
}

TEST_F(Raycast, EachFingerIsAskedAboutOnItsOwn) {
  // With the backdrop out of play, the point outside the panel hits nothing, so the two fingers
  // get different answers.
  back->raycast_target = false;
  in.finger_down(0, on_badge);
  in.finger_down(1, outside_panel);
  e.step(test::frame_time);
  EXPECT_TRUE(ui().is_finger_over_ui(0));
  EXPECT_FALSE(ui().is_finger_over_ui(1));
  // A finger that is not down is answered for the pointer, which follows the first finger.
  EXPECT_TRUE(ui().is_finger_over_ui(5));
  EXPECT_TRUE(ui().is_pointer_over_ui());

  // Finger 1 moves onto the card while finger 0 stays down, so its answer must come from its own
  // position.
  in.finger_move(1, {250, 550});
  e.step(test::frame_time);
  EXPECT_TRUE(ui().is_finger_over_ui(1));

  // Finger 0 lifts as finger 1 leaves the panel. Two frames pass before the checks, by which time
  // the pointer has gone over to finger 1.
  in.finger_up(0);
  in.finger_move(1, outside_panel);
  e.step(test::frame_time);
  e.step(test::frame_time);
  EXPECT_FALSE(ui().is_finger_over_ui(0));  // now the pointer, on finger 1
  EXPECT_FALSE(ui().is_pointer_over_ui());

  in.finger_up(1);
  e.step(test::frame_time);
  e.step(test::frame_time);
  EXPECT_FALSE(ui().is_finger_over_ui(1));
  EXPECT_FALSE(ui().is_pointer_over_ui());  // no finger: no pointer
}

}  // namespace
}  // namespace bq

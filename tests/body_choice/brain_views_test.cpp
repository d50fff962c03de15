// The four brain views on the shipped model scene: which colour objects and
// brain parts each shows, in any order, and that each brings the male body back.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "platform/scene/lookup_trace.h"
#include "tests/body_choice/body_choice_scene.h"

namespace bq::test {
namespace {

using BrainViews = BodyChoice;

// The order matters: expect_view pairs entry i here with parts[i] of a view_case, so both must be
// changed together.
const char* const brain_parts[] = {"Leftbrain", "Left cerebellum", "Rightbrain"};

struct view_case {
  const char* op;
  bool single_colour;         // Brain_color and GameBrain_color, else the multicolour pair
  std::array<bool, 3> parts;  // as brain_parts
};

const view_case views[] = {
    {"lodescene1", true, {true, true, true}},
    {"lodescene2", false, {true, true, true}},
    {"lodescene3", true, {false, false, true}},
    {"lodescene4", false, {false, true, false}},
};

// Checks both colour pairs, so a view that shows its own pair without hiding the other fails. The
// parts are looked up by name and used without a null check, so all three must exist in the scene.
void expect_view(body_choice_scene& m, const view_case& v) {
  auto& vs = *m.views;
  EXPECT_EQ(vs.Brain_color->active_self(), v.single_colour);
  EXPECT_EQ(vs.GameBrain_color->active_self(), v.single_colour);
  EXPECT_EQ(vs.Brainmulty_color->active_self(), !v.single_colour);
  EXPECT_EQ(vs.GameBrainmulty_color->active_self(), !v.single_colour);
  for (std::size_t i = 0; i < std::size(brain_parts); ++i)
    EXPECT_EQ(m.s().find_any(brain_parts[i])->active_self(), v.parts[i]) << brain_parts[i];
}

// Runs all 4 x 4 = 16 ordered pairs, a view followed by itself included, so parts hidden by one
// view must be shown again by the next that needs them.
TEST_F(BrainViews, EveryViewFollowingEveryOtherShowsItsOwnPartsAndTheMaleBody) {
  for (auto& before : views)
    for (auto& v : views) {
      SCOPED_TRACE(std::string(before.op) + " then " + v.op);
      // Body, panel and tint are first set to the opposite of what is expected, so the checks
      // cannot pass on values left by the previous pair.
      m.choose("F");
      m.get(brain_panel).set_active(true);
      m.get<image>(brain_view_button).color = color::black();
      m.press(*m.views, before.op);
      m.press(*m.views, v.op);
      expect_view(m, v);
      EXPECT_FALSE(m.get(brain_panel).active_self());
      EXPECT_EQ(m.get<image>(brain_view_button).color, color::white());
      EXPECT_TRUE(m.get("Male").active_self());
      EXPECT_FALSE(m.get("FeMale").active_self());
      EXPECT_EQ(m.choice->mf, 1);
      EXPECT_EQ(m.stored_choice(), 1);
    }
}

// Only the two views that hide "Leftbrain" run here. The empty trace shows that no lookup failed
// although the part was already inactive.
TEST_F(BrainViews, APartAlreadyHiddenDoesNotStopTheView) {
  for (auto& v : views) {
    if (v.parts[0]) continue;
    SCOPED_TRACE(v.op);
    // Shows all three parts again, since the previous round left some hidden, so that only
    // "Leftbrain" is hidden beforehand.
    m.press(*m.views, "lodescene1");
    m.get("Leftbrain").set_active(false);
    stop_trace().clear();
    m.press(*m.views, v.op);
    expect_view(m, v);
    EXPECT_TRUE(stop_trace().take().empty());
  }
}

// Switching off "MF" makes the lookup of its script fail. Closing the panel and tinting the button
// come before that lookup, the colour objects after it.
TEST_F(BrainViews, AViewWithoutTheBodyChoiceStopsBeforeItsColours) {
  m.get("MF").set_active(false);
  // A completed lodescene1 would switch this object on, so finding it still off proves that the
  // view stopped earlier.
  m.views->Brain_color->set_active(false);
  stop_trace().clear();
  m.press(*m.views, "lodescene1");
  EXPECT_FALSE(m.get(brain_panel).active_self());
  EXPECT_EQ(m.get<image>(brain_view_button).color, color::white());
  EXPECT_FALSE(m.views->Brain_color->active_self());
  EXPECT_EQ(
      stop_trace().take(),
      (std::vector<missing_lookup>{{"Viewscene_Script", "lodescene1", "MF", "Malefemalescript"}}));
}

}  // namespace
}  // namespace bq::test

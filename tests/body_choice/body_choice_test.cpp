// The male and female body of the shipped model scene chosen as a user
// chooses them: the roots, the one-sex objects, the button tints, the stored
// choice, and the layer buttons acting on the groups of the body shown.
#include <gtest/gtest.h>

#include <vector>

#include "model/button_tints.h"
#include "platform/scene/lookup_trace.h"
#include "tests/body_choice/body_choice_scene.h"

namespace bq::test {
namespace {

// Builds its own scene because the fixture settles its member m in SetUp, before a test body runs,
// and here the stored value and the roots must be in place before settle().
TEST_F(BodyChoice, EveryRunStartsWithTheMaleBodyWhateverWasStored) {
  body_choice_scene fresh;
  // The stored 2 means the female body, and the two roots are set the same way, so the male
  // results below can only come from starting the scene.
  fresh.e.services.preferences->set_int("MF", 2);
  fresh.get("Male").set_active(false);
  fresh.get("FeMale").set_active(true);
  fresh.settle();
  EXPECT_TRUE(fresh.get("Male").active_self());
  EXPECT_FALSE(fresh.get("FeMale").active_self());
  EXPECT_EQ(fresh.choice->mf, 1);
  EXPECT_EQ(fresh.choice->myColor, on_tint);
  EXPECT_EQ(fresh.choice->mi->color, on_tint);
  EXPECT_EQ(fresh.choice->fi->color, color::white());
  EXPECT_EQ(fresh.stored_choice(), 2) << "starting does not write the choice";
}

// The operations are pressed in order. The three names are what the layer buttons must hold
// afterwards: objname1 and objname2 of the reproductive row, then objname3 of the urinary row.
struct choice_case {
  std::vector<const char*> ops;
  bool male;
  const char *reproductive, *second, *urinary;
};

// The cases share one scene and are not reset, so each begins with the body the previous one left.
// The two cases that end in a repeated operation check that choosing the shown body again changes
// nothing, where a toggle would flip back.
TEST_F(BodyChoice, EachChoiceShowsItsBodyStoresItAndRetargetsTheLayerButtons) {
  // The group names are compared exactly and some differ only in a final dot or a space before it,
  // so "Urinary System", "Urinary System." and "Urinary System ." are three different groups.
  const choice_case cases[] = {
      {{"F"}, false, "Reproductive System.", "Breast", "Urinary System."},
      {{"F", "M"}, true, "Reproductive System", "", "Urinary System ."},
      {{"M", "F", "F"}, false, "Reproductive System.", "Breast", "Urinary System."},
      {{"F", "M", "M"}, true, "Reproductive System", "", "Urinary System ."},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.ops));
    for (auto* op : c.ops) m.choose(op);
    auto& ch = *m.choice;
    EXPECT_EQ(m.get("Male").active_self(), c.male);
    EXPECT_EQ(m.get("FeMale").active_self(), !c.male);
    EXPECT_EQ(m.get(male_only).active_self(), c.male);
    EXPECT_EQ(m.get(female_only).active_self(), !c.male);
    EXPECT_EQ(ch.mf, c.male ? 1 : 2);
    EXPECT_EQ(m.stored_choice(), c.male ? 1 : 2);
    EXPECT_EQ(ch.mi->color, c.male ? on_tint : color::white());
    EXPECT_EQ(ch.fi->color, c.male ? color::white() : on_tint);
    // Stops the test on a null sprite, because the name is read through the pointer two lines
    // down.
    ASSERT_NE(ch.male_fe_oganicon_levelpan->sprite, nullptr);
    EXPECT_EQ(ch.male_fe_oganicon_levelpan->sprite, c.male ? ch.s1 : ch.s2);
    EXPECT_EQ(ch.male_fe_oganicon_levelpan->sprite->name, c.male ? "s1" : "s2");

    auto& reproductive = m.layer_of(reproductive_row);
    EXPECT_EQ(reproductive.objname1, c.reproductive);
    // The flag goes with the second name: true with "Breast" for the female body, false with an
    // empty name for the male one.
    EXPECT_EQ(reproductive.onjname_2_, !c.male);
    EXPECT_EQ(reproductive.objname2, c.second);
    // The urinary row keeps the shared group in its first name and takes the body's own group in
    // its third, so its flag stays true for both bodies.
    auto& urinary = m.layer_of(urinary_row);
    EXPECT_EQ(urinary.objname3, c.urinary);
    EXPECT_EQ(urinary.objname1, "Urinary System") << "the shared group stays";
    EXPECT_TRUE(urinary.onjname_3_);
  }
}

// The groups in switched must follow the row's button, while those in untouched belong to the
// other choice and must keep their normal state.
struct press_case {
  const char* body;
  std::string row;
  std::vector<const char*> switched, untouched;
};

// Each row is pressed off and on again, which also leaves its groups shown for the next case,
// since the scene is shared.
TEST_F(BodyChoice, TheLayerButtonsActOnTheGroupsOfTheChosenBody) {
  const press_case cases[] = {
      {"F", reproductive_row, {"Reproductive System.", "Breast"}, {"Reproductive System"}},
      {"F", urinary_row, {"Urinary System", "Urinary System."}, {"Urinary System ."}},
      {"M", reproductive_row, {"Reproductive System"}, {"Reproductive System.", "Breast"}},
      {"M", urinary_row, {"Urinary System", "Urinary System ."}, {"Urinary System."}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.body) + " " + c.row);
    m.choose(c.body);
    for (int press = 0; press < 2; ++press) {
      const bool off = press == 0;
      SCOPED_TRACE(off ? "off" : "on again");
      m.layer(c.row);
      for (auto* group : c.switched)
        for (auto& member : m.members(group)) {
          EXPECT_EQ(member->active_self(), !off) << member->name;
          EXPECT_EQ(member->get_component<knowobjects>()->knmaterial, off ? 3 : 0) << member->name;
        }
      for (auto* group : c.untouched)
        for (auto& member : m.members(group)) {
          // Reads the member's own flag, so a root switched off by the body choice does not count
          // as the member being hidden.
          EXPECT_TRUE(member->active_self()) << member->name;
          EXPECT_EQ(member->get_component<knowobjects>()->knmaterial, 0) << member->name;
        }
      EXPECT_EQ(m.layer_of(c.row).status, !off);
    }
  }
}

// Uses a missing reference to pin the order of writes. The female choice has switched the root and
// stored 2 by the time it needs the urinary button, but has not yet renamed the reproductive
// groups.
TEST_F(BodyChoice, AChoiceWithoutTheUrinaryButtonStopsWhereItIsLookedFor) {
  m.choice->male_fe_oganicon_levelpankidny = nullptr;
  // Emptied first because the trace is compared as a whole, so an entry left from setting up the
  // scene would break the equality.
  stop_trace().clear();
  m.press(*m.choice, "F");
  EXPECT_FALSE(m.get("Male").active_self());
  EXPECT_EQ(m.stored_choice(), 2);
  EXPECT_EQ(m.layer_of(reproductive_row).objname1, "Reproductive System") << "written after it";
  EXPECT_EQ(stop_trace().take(),
            (std::vector<missing_lookup>{
                {"Malefemalescript", "F", "male_fe_oganicon_levelpankidny", "layer_show_hide"}}));
  auto& reproductive = m.layer_of(reproductive_row);
  // A marker that neither choice writes tells a written field from a skipped one: afterwards
  // objname1 has changed and objname2 still reads "earlier".
  reproductive.objname1 = reproductive.objname2 = "earlier";
  m.press(*m.choice, "M");
  EXPECT_EQ(reproductive.objname1, "Reproductive System") << "the male choice writes it first";
  EXPECT_EQ(reproductive.objname2, "earlier") << "and stops before its second group";
}

}  // namespace
}  // namespace bq::test

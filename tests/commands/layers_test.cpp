// The layer menu of the shipped model scene with the generated body: every row
// switches its body system off and on, the rows are tinted from the parts'
// states, and the toggles leave hide others and the other body alone.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "tests/commands/commands_scene.h"

namespace bq::test {
namespace {

using Layers = GeneratedBody;

// The tint expected on a row whose layer is off. It is compared for equality, so it must match
// channel by channel; the tint for on is read from the scene's layer_manage instead.
const color off_tint{0, 255, 255, 255};

// One row of the menu and the groups its press must switch. The row name is the key given to
// layer, tint and layer_of, so it has to match the scene exactly.
struct layer_case {
  const char* row;
  std::vector<const char*> groups;  // with the male body
};

// Two rows switch two groups each. "Urinary System" and "Urinary System ." differ only in the
// trailing space and dot and are separate groups, so the names must stay as spelled. The coverage
// test relies on this table being complete.
const layer_case male_layers[] = {
    {"Skeletal layer", {"Skeletal System"}},
    {"Muscle layer", {"Muscle System", "Male Muscles"}},
    {"Digestive layer", {"Digestive System"}},
    {"Circulatory layer", {"Circulatory System"}},
    {"Nervous layer", {"Nervous System"}},
    {"Urinary layer", {"Urinary System", "Urinary System ."}},
    {"Reproductive layer", {"Reproductive System"}},
    {"Respiratory layer", {"Respiratory System"}},
    {"Endocrine layer", {"Endocrine System"}},
    {"Lymphatic layer", {"Lymphatic System"}},
};

// Collects the members of the named groups into one set, so a part that belongs to two groups is
// checked once. The pointers are borrowed from the scene and must not outlive it. Names with no
// members give an empty set, which would let a loop over it pass without checking anything.
std::set<scene_object*> members_of(commands_scene& m, const std::vector<const char*>& groups) {
  std::set<scene_object*> out;
  for (auto* g : groups)
    for (auto& member : m.members(g)) out.insert(member.get());
  return out;
}

TEST_F(Layers, EveryRowSwitchesItsSystemOffAndOnAndTintsItself) {
  // Read before the first press, while the rows are still as the scene starts them.
  const color on_tint = m.get<layer_manage>(layer_menu).myColor;
  for (auto& c : male_layers) {
    SCOPED_TRACE(c.row);
    auto members = members_of(m, c.groups);
    // An empty group would make the member loops below pass without comparing a single part.
    ASSERT_FALSE(members.empty());
    EXPECT_EQ(m.tint(c.row), on_tint);

    m.layer(c.row);
    for (auto* member : members) {
      SCOPED_TRACE(member->name);
      // The expected look is the part's normal one with just two fields changed, so comparing
      // whole looks also catches a change to any other field.
      part_look off = m.normal(member->name);
      off.active = false;
      off.knmaterial = 3;
      EXPECT_EQ(m.look(*member), off) << "only its state and active flag change";
    }
    // Parts outside the row's groups must keep their own active flag, which shows the press
    // reached no other system.
    for (auto& p : m.game().Brain) {
      if (members.count(p.get()) == 0) {
        EXPECT_TRUE(p->active_self()) << p->name;
      }
    }
    EXPECT_FALSE(m.layer_of(c.row).status);
    EXPECT_EQ(m.tint(c.row), off_tint);

    // The second press must restore each part fully; it also hands the next row a scene with every
    // layer on.
    m.layer(c.row);
    for (auto* member : members) EXPECT_EQ(m.look(*member), m.normal(member->name)) << member->name;
    EXPECT_TRUE(m.layer_of(c.row).status);
    EXPECT_EQ(m.tint(c.row), on_tint);
  }
}

TEST_F(Layers, TheRowsCoverEveryPartOfTheMaleBody) {
  std::set<scene_object*> covered;
  // merge moves the new entries over; a part already covered by an earlier row stays behind in the
  // temporary set and is dropped with it.
  for (auto& c : male_layers) covered.merge(members_of(m, c.groups));
  for (auto& p : m.game().Brain) {
    // Parts under an inactive parent, such as those of a body that is not shown, need no row.
    if (p->active_in_hierarchy()) {
      EXPECT_TRUE(covered.count(p.get())) << p->name;
    }
  }
}

TEST_F(Layers, AMemberHiddenByACommandMarksItsLayerOffAndThePressShowsItAll) {
  m.tap_on("Stomach");
  m.command("Hide");
  // Hiding a part does not touch the row: status is worked out when a layer is toggled, so it
  // still reads true here.
  EXPECT_TRUE(m.layer_of("Digestive layer").status) << "not refreshed yet";
  // Any toggle refreshes every row.
  m.layer("Skeletal layer");
  // The second press puts the skeleton back, leaving the digestive row as the one that is off.
  m.layer("Skeletal layer");
  EXPECT_FALSE(m.layer_of("Digestive layer").status);
  EXPECT_EQ(m.tint("Digestive layer"), off_tint);
  EXPECT_TRUE(m.layer_of("Circulatory layer").status);

  // The refreshed status is now false, so this press switches on: it shows the hidden stomach and
  // leaves the members that were already visible normal.
  m.layer("Digestive layer");
  for (auto& member : m.members("Digestive System"))
    EXPECT_EQ(m.look(*member), m.normal(member->name)) << member->name;
  EXPECT_TRUE(m.layer_of("Digestive layer").status);
  EXPECT_EQ(m.tint("Digestive layer"), m.get<layer_manage>(layer_menu).myColor);
}

TEST_F(Layers, EveryToggleResetsHideOthersWithoutShowingWhatItHid) {
  m.tap_on("Stomach");
  m.command("Hide Others");
  for (int press = 0; press < 2; ++press) {
    SCOPED_TRACE(press == 0 ? "switching off" : "switching on");
    // Cleared before each press, so a true value afterwards must come from that press and not from
    // the one before.
    m.game().hideotheroptionchk = false;
    m.layer("Nervous layer");
    EXPECT_TRUE(m.game().hideotheroptionchk);
    EXPECT_EQ(m.look("Liver"), commands_scene::hidden());
    EXPECT_EQ(m.look("Heart"), commands_scene::hidden());
  }
  // The next press of hide others hides again instead of showing.
  m.command("Hide Others");
  EXPECT_EQ(m.look("Liver"), commands_scene::hidden());
  // The flag says what the next press of hide others does: true means hide, and hiding clears it.
  EXPECT_FALSE(m.game().hideotheroptionchk);
}

// One body to show: choose brings a fresh scene to that body, then the press must change the
// switched groups and leave the untouched ones as they were.
struct body_case {
  const char* body;
  std::function<void(commands_scene&)> choose;
  std::vector<const char*> switched, untouched;
};

TEST(LayerBodies, TheReproductiveLayerActsOnTheGroupsOfTheBodyShown) {
  // Without the generated body there are no parts to check, so the test fails instead of passing
  // on nothing.
  if (!body_generated()) GTEST_FAIL() << no_generated_body;
  const body_case cases[] = {
      {"male", [](commands_scene&) {}, {"Reproductive System"}, {"Reproductive System.", "Breast"}},
      // As the body choice leaves the scene for the female body.
      {"female",
       [](commands_scene& m) {
         m.get("Male").set_active(false);
         m.get("FeMale").set_active(true);
         auto& layer = m.layer_of("Reproductive layer");
         // The row finds its groups through these names, so they must be set before the press. The
         // trailing dot sets this group apart from the male "Reproductive System".
         layer.objname1 = "Reproductive System.";
         layer.onjname_2_ = true;
         layer.objname2 = "Breast";
       },
       {"Reproductive System.", "Breast"},
       {"Reproductive System"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.body);
    // Each case gets its own scene, because choose changes the body and the row for good.
    commands_scene m;
    m.settle();
    c.choose(m);
    m.layer("Reproductive layer");
    for (auto* member : members_of(m, c.switched))
      EXPECT_EQ(member->get_component<knowobjects>()->knmaterial, 3) << member->name;
    for (auto* member : members_of(m, c.untouched)) {
      EXPECT_EQ(member->get_component<knowobjects>()->knmaterial, 0) << member->name;
      // This asks for the part's own flag, which stays true even when the body above it is
      // inactive.
      EXPECT_TRUE(member->active_self()) << member->name;
    }
    EXPECT_FALSE(m.layer_of("Reproductive layer").status);
  }
}

// Each body's muscles switch off and back on: the press finds every group it
// names with the body shown, so it refreshes and the next press goes the other way.
TEST(LayerBodies, TheMuscleLayerSwitchesOffAndBackOnWithEitherBody) {
  if (!body_generated()) GTEST_FAIL() << no_generated_body;
  const body_case cases[] = {
      {"male", [](commands_scene&) {}, {"Muscle System", "Male Muscles"}, {}},
      {"female",
       [](commands_scene& m) {
         // Only the two bodies are swapped here; unlike the reproductive row, the muscle row keeps
         // its group names.
         m.get("Male").set_active(false);
         m.get("FeMale").set_active(true);
       },
       {"Muscle System", "Female Muslce_Ok"},
       {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.body);
    commands_scene m;
    m.settle();
    c.choose(m);
    // Gathered once before the first press, so both presses are checked on the same objects.
    auto members = members_of(m, c.switched);
    ASSERT_FALSE(members.empty());
    m.layer("Muscle layer");
    EXPECT_FALSE(m.layer_of("Muscle layer").status);
    EXPECT_EQ(m.tint("Muscle layer"), off_tint);
    for (auto* member : members) {
      EXPECT_EQ(member->get_component<knowobjects>()->knmaterial, 3) << member->name;
      EXPECT_FALSE(member->active_self()) << member->name;
    }
    m.layer("Muscle layer");
    EXPECT_TRUE(m.layer_of("Muscle layer").status);
    for (auto* member : members) {
      EXPECT_EQ(member->get_component<knowobjects>()->knmaterial, 0) << member->name;
      EXPECT_TRUE(member->active_self()) << member->name;
    }
  }
}

TEST_F(Layers, TheStatusPassesOverAGroupWhoseObjectIsAbsent) {
  // The first row's group is gone; the rows after it are still refreshed.
  m.layer_of("Skeletal layer").objname1 = "No such group";
  m.layer("Digestive layer");
  EXPECT_TRUE(m.layer_of("Skeletal layer").status);
  EXPECT_FALSE(m.layer_of("Digestive layer").status);
  EXPECT_EQ(m.tint("Digestive layer"), off_tint);
  // The muscle row's female group is absent with the male body.
  EXPECT_TRUE(m.layer_of("Muscle layer").status);
  EXPECT_EQ(m.tint("Muscle layer"), m.get<layer_manage>(layer_menu).myColor);
}

}  // namespace
}  // namespace bq::test

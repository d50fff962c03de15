// The commands of the details panel on the shipped model scene with the
// generated body: hide, X-ray, hide others, X-ray others and isolate in both
// directions with their label styles, what they do without a selection, how
// they combine, and the isolation of a part's parent group.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "navigation/SmoothOrbitViewchanger.h"
#include "navigation/SmoothOrbitViewchanger12.h"
#include "tests/commands/commands_scene.h"

namespace bq::test {
namespace {

using Commands = GeneratedBody;

// Takes the looks in the order of Brain, so two snapshots of one scene can be compared element by
// element with part_look's own equality.
std::vector<part_look> every_look(commands_scene& m) {
  std::vector<part_look> looks;
  for (auto& p : m.game().Brain) looks.push_back(m.look(*p));
  return looks;
}

// The expectations are functions because each command leaves different parts and flags to check.
// Both run on a scene in which the stomach was tapped before the first press.
struct toggle_case {
  const char* button;
  // What the first and the second press leave, the stomach being selected.
  std::function<void(commands_scene&)> once, twice;
};

// A plain TEST rather than the fixture, since every command needs a new scene and the fixture
// holds just one. That is why the check for the generated body is repeated here.
TEST(CommandToggles, EachActsThenUndoesAndShowsItByItsLabel) {
  const toggle_case cases[] = {
      {"Hide",
       [](commands_scene& m) {
         EXPECT_EQ(m.look("Stomach"), commands_scene::hidden());
         EXPECT_EQ(m.look("Liver"), m.normal("Liver"));
         EXPECT_EQ(m.game().objectname, "Stomach");
       },
       [](commands_scene& m) {
         EXPECT_EQ(m.look("Stomach"), m.normal("Stomach"));
         EXPECT_EQ(m.game().objectname, "Stomach");
       }},
      {"Xray",
       [](commands_scene& m) {
         EXPECT_EQ(m.look("Stomach"), m.faded("Stomach"));
         // X-ray empties the name while selectedobj stays true, as the shared checks below
         // require. Hide keeps both.
         EXPECT_EQ(m.game().objectname, "");
       },
       [](commands_scene& m) {
         EXPECT_EQ(m.look("Stomach"), m.normal("Stomach"));
         EXPECT_EQ(m.game().objectname, "");
       }},
      {"Hide Others",
       [](commands_scene& m) {
         EXPECT_EQ(m.look("Stomach"), m.normal("Stomach"));
         EXPECT_EQ(m.look("Liver"), commands_scene::hidden());
         EXPECT_EQ(m.look("Heart"), commands_scene::hidden());
         // This flag runs the other way round from fadeother_click and iso_click: it is true at
         // rest and false while the others are hidden.
         EXPECT_FALSE(m.game().hideotheroptionchk);
       },
       [](commands_scene& m) {
         for (auto* name : {"Stomach", "Liver", "Heart"}) EXPECT_EQ(m.look(name), m.normal(name));
         EXPECT_TRUE(m.game().hideotheroptionchk);
       }},
      {"Xray Others",
       [](commands_scene& m) {
         EXPECT_EQ(m.look("Stomach"), m.normal("Stomach"));
         EXPECT_EQ(m.look("Liver"), m.faded("Liver"));
         EXPECT_EQ(m.look("Heart"), m.faded("Heart"));
         EXPECT_TRUE(m.game().fadeother_click);
       },
       [](commands_scene& m) {
         for (auto* name : {"Stomach", "Liver", "Heart"}) EXPECT_EQ(m.look(name), m.normal(name));
         EXPECT_FALSE(m.game().fadeother_click);
       }},
      {"Isolate",
       [](commands_scene& m) {
         EXPECT_EQ(m.look("Stomach"), m.normal("Stomach"));
         EXPECT_TRUE(m.get<SmoothOrbitViewchanger>("Stomach").moving) << "flies to the part";
         // Isolation changes only the active flag of the other parts. Collider, material and state
         // stay normal, unlike the look hidden() describes, so the expected look is the normal one
         // with a single field changed.
         part_look out = m.normal("Liver");
         out.active = false;
         EXPECT_EQ(m.look("Liver"), out);
         EXPECT_TRUE(m.game().iso_click);
       },
       [](commands_scene& m) {
         EXPECT_EQ(m.look("Liver"), m.normal("Liver"));
         EXPECT_FALSE(m.game().iso_click);
       }},
  };
  if (!body_generated()) GTEST_FAIL() << no_generated_body;
  for (auto& c : cases) {
    SCOPED_TRACE(c.button);
    commands_scene m;
    m.settle();
    m.tap_on("Stomach");
    ASSERT_EQ(m.game().objectname, "Stomach");
    EXPECT_EQ(m.style(c.button), "off");
    m.command(c.button);
    EXPECT_EQ(m.style(c.button), "on");
    EXPECT_TRUE(m.game().selectedobj);
    c.once(m);
    m.command(c.button);
    EXPECT_EQ(m.style(c.button), "off");
    EXPECT_TRUE(m.game().selectedobj);
    c.twice(m);
  }
}

// Covers 2 ways of having no selection x 4 buttons, each on a new scene. Isolate is not in the
// list because it does act without a selection, as the next test shows.
TEST(CommandToggles, WithoutASelectionTheFourPartCommandsDoNothing) {
  if (!body_generated()) GTEST_FAIL() << no_generated_body;
  for (bool deselected : {false, true}) {
    for (auto* button : {"Hide", "Xray", "Hide Others", "Xray Others"}) {
      SCOPED_TRACE(std::string(button) + (deselected ? " after a deselection" : " at start"));
      commands_scene m;
      m.settle();
      if (deselected) {
        m.tap_on("Stomach");
        // A second tap on the selected part deselects it. tap_on lets half a second pass after
        // each tap, so the two are not taken for a double tap.
        m.tap_on("Stomach");
        ASSERT_FALSE(m.game().selectedobj);
      }
      auto before = every_look(m);
      m.command(button);
      EXPECT_EQ(every_look(m), before);
      EXPECT_EQ(m.style(button), "off");
      EXPECT_TRUE(m.game().hideotheroptionchk);
      EXPECT_FALSE(m.game().fadeother_click);
    }
  }
}

// With nothing selected, the first entry of Brain takes the place of the selection: it stays
// normal and gets the camera flight, and the loop from index 1 expects the rest to be off.
TEST_F(Commands, IsolateWithoutASelectionIsolatesTheFirstPart) {
  ASSERT_FALSE(m.game().selectedobj);
  m.command("Isolate");
  auto& brain = m.game().Brain;
  EXPECT_EQ(m.look(*brain[0]), m.normal(brain[0]->name));
  EXPECT_TRUE(m.get<SmoothOrbitViewchanger>(brain[0]->name).moving);
  for (std::size_t i = 1; i < brain.size(); ++i) {
    SCOPED_TRACE(brain[i]->name);
    EXPECT_FALSE(brain[i]->active_self());
  }
  EXPECT_TRUE(m.game().iso_click);
  EXPECT_EQ(m.style("Isolate"), "on");
}

// Because X-ray emptied the name, the next tap selects the part instead of deselecting it. The
// selection material then covers the faded one, but knmaterial stays 1 and the label stays on, so
// the X-ray is still remembered.
TEST_F(Commands, AnXrayedPartIsSelectedAgainByTheNextTap) {
  m.tap_on("Stomach");
  m.command("Xray");
  ASSERT_EQ(m.game().objectname, "");
  m.tap_on("Stomach");
  EXPECT_EQ(m.game().objectname, "Stomach");
  EXPECT_TRUE(m.game().selectedobj);
  EXPECT_EQ(m.material_of("Stomach"), "Select_material");
  EXPECT_EQ(m.part("Stomach").knmaterial, 1);
  EXPECT_EQ(m.style("Xray"), "on");
}

// The stomach is still selected after the others are hidden, so Hide acts on it alone and must not
// bring the others back.
TEST_F(Commands, HideOthersThenHideLeavesEveryPartHidden) {
  m.tap_on("Stomach");
  m.command("Hide Others");
  m.command("Hide");
  for (auto& p : m.game().Brain) {
    SCOPED_TRACE(p->name);
    EXPECT_EQ(m.look(*p), commands_scene::hidden());
  }
}

// X-ray Others also writes to parts that are out of sight: the liver's knmaterial goes from 3 to 1
// and then to 0, while its object stays inactive. The loop therefore compares material and state
// and leaves the active flag to the last two checks.
TEST_F(Commands, XrayOthersTwiceLeavesEveryPartNormalAndHiddenOnesInactive) {
  m.tap_on("Liver");
  ASSERT_EQ(m.game().objectname, "Liver");
  m.command("Hide");
  m.tap_on("Stomach");
  ASSERT_EQ(m.game().objectname, "Stomach");
  m.command("Xray Others");
  EXPECT_EQ(m.part("Liver").knmaterial, 1) << "faded while out of sight";
  m.command("Xray Others");
  for (auto& p : m.game().Brain) {
    SCOPED_TRACE(p->name);
    EXPECT_EQ(m.material_of(p->name), m.part(p->name).materials[0]->name);
    EXPECT_EQ(m.part(p->name).knmaterial, 0);
  }
  EXPECT_FALSE(m.get("Liver").active_self());
  EXPECT_TRUE(m.get("Heart").active_self());
}

// Undoing the isolation switches the liver's object on again but does not restore its look. It
// keeps the hide material, the disabled collider and knmaterial 3, so an active object can still
// count as hidden.
TEST_F(Commands, UndoingAnIsolationShowsAPartHiddenBeforeAsHidden) {
  m.tap_on("Liver");
  ASSERT_EQ(m.game().objectname, "Liver");
  m.command("Hide");
  m.tap_on("Stomach");
  m.command("Isolate");
  EXPECT_FALSE(m.get("Liver").active_self());
  m.command("Isolate");
  auto& liver = m.get("Liver");
  EXPECT_TRUE(liver.active_self());
  EXPECT_EQ(m.material_of("Liver"), "hide_material");
  EXPECT_FALSE(liver.get_component<mesh_collider>()->enabled);
  EXPECT_EQ(m.part("Liver").knmaterial, 3);
  EXPECT_TRUE(m.get("Heart").active_self());
}

// Unlike Isolate, the parent command gives the parts outside the group the full hidden look, with
// material, collider and state changed as well.
TEST_F(Commands, TheParentGroupIsIsolatedAndAFullResetUndoesIt) {
  m.tap_on("Stomach");
  ASSERT_EQ(m.text(details + "Parentname"), "Digestive System");
  m.command("Parent");
  EXPECT_TRUE(m.game().isparentselectfirst);
  EXPECT_EQ(m.get<text_label>(details + "Parentname").color, m.game().colorsele);
  // Holds the objects themselves, so membership is decided by identity and not by name.
  std::set<scene_object*> group;
  for (auto& member : m.members("Digestive System")) {
    group.insert(member.get());
    EXPECT_EQ(m.look(*member), m.normal(member->name));
  }
  for (auto& p : m.game().Brain) {
    if (group.count(p.get())) continue;
    SCOPED_TRACE(p->name);
    EXPECT_EQ(m.look(*p), commands_scene::hidden());
  }

  // The second press also drops the selection, whereas a second press of the other commands leaves
  // selectedobj true.
  m.command("Parent");
  EXPECT_FALSE(m.game().isparentselectfirst);
  EXPECT_EQ(m.get<text_label>(details + "Parentname").color, color::white());
  EXPECT_FALSE(m.game().selectedobj);
  EXPECT_EQ(m.game().objectname, "");
  for (auto& p : m.game().Brain) {
    SCOPED_TRACE(p->name);
    EXPECT_EQ(m.look(*p), m.normal(p->name));
  }
  EXPECT_TRUE(m.get<SmoothOrbitViewchanger12>("G_isolet").moving) << "the camera goes home";
}

// For this group a repeated press isolates again instead of resetting. Three presses show it: a
// toggle would clear the flag and show every part on the second.
TEST_F(Commands, TheMuscleSystemIsIsolatedOnEveryPress) {
  m.tap_on("Left rectus abdominis");
  ASSERT_EQ(m.text(details + "Parentname"), "Muscle System");
  // The parts left visible are those of two groups together, although the panel names only "Muscle
  // System" as the parent.
  std::set<scene_object*> muscles;
  for (auto* group : {"Muscle System", "Male Muscles"})
    for (auto& member : m.members(group)) muscles.insert(member.get());
  for (int press = 1; press <= 3; ++press) {
    SCOPED_TRACE("press " + std::to_string(press));
    m.command("Parent");
    EXPECT_TRUE(m.game().isparentselectfirst);
    for (auto& p : m.game().Brain) {
      SCOPED_TRACE(p->name);
      EXPECT_EQ(m.look(*p), muscles.count(p.get()) ? m.normal(p->name) : commands_scene::hidden());
    }
  }
}

}  // namespace
}  // namespace bq::test

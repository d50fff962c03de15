/*
 * Builds small scenes and checks how objects and components are looked up in them and how
 * transforms combine down the hierarchy. The lookup tests switch objects off or move them under
 * another parent and ask again, so names, paths, activity and order are all checked against one
 * changing tree. The transform tests set values on a parent and read the outcome on a child, in
 * world and in local terms. Each test has its own scene, so nothing carries over from one to the
 * next.
 */
#include <gtest/gtest.h>

#include "platform/core/mathf.h"
#include "platform/scene/scene.h"

namespace bq {
namespace {

class marker : public component {
  BQ_COMPONENT(marker)
 public:
  int id = 0;
};

TEST(Find, FirstActiveObjectInSceneOrder) {
  scene s;
  auto& a = s.create("Root A");
  auto& dup1 = s.create("Part", &a);
  auto& b = s.create("Root B");
  auto& dup2 = s.create("Part", &b);
  EXPECT_EQ(s.find("Part"), &dup1);
  dup1.set_active(false);
  EXPECT_EQ(s.find("Part"), &dup2);
  // An inactive parent hides its children from the lookup.
  b.set_active(false);
  EXPECT_EQ(s.find("Part"), nullptr);
  EXPECT_FALSE(dup2.active_in_hierarchy());
  EXPECT_TRUE(dup2.active_self());
  // Names match exactly.
  EXPECT_EQ(s.find("part"), nullptr);
  EXPECT_EQ(s.find("Part "), nullptr);
  // The lookups that ignore activity still see them, by name or by path.
  EXPECT_EQ(s.find_any("Part"), &dup1);
  EXPECT_EQ(s.find_any("Root B/Part"), &dup2);
  EXPECT_EQ(s.find_any("Root B/Nothing"), nullptr);
}

// An object's path leads find_any back to it, not to another of its name.
TEST(Find, PathsLeadBackToTheirObject) {
  scene s;
  auto& a = s.create("Root A");
  auto& first = s.create("Part", &s.create("Panel", &a));
  auto& second = s.create("Part", &s.create("Root B"));
  EXPECT_EQ(a.path(), "Root A");
  EXPECT_EQ(first.path(), "Root A/Panel/Part");
  EXPECT_EQ(second.path(), "Root B/Part");
  for (auto* o : {&a, &first, &second}) EXPECT_EQ(s.find_any(o->path()), o) << o->path();
  // Moving an object changes its path.
  second.transform().set_parent(&a.transform());
  EXPECT_EQ(second.path(), "Root A/Part");
}

TEST(Find, ReparentingChangesOrderAndActivity) {
  scene s;
  auto& a = s.create("A");
  auto& b = s.create("B");
  auto& x = s.create("X", &b);
  a.set_active(false);
  // Only the chain of parents counts: A is off, but X still hangs under B.
  EXPECT_TRUE(x.active_in_hierarchy());
  x.transform().set_parent(&a.transform());
  EXPECT_FALSE(x.active_in_hierarchy());
  EXPECT_EQ(s.find("X"), nullptr);
  // X was created last, yet it now comes between A and B, because the order follows the tree and
  // not the time of creation.
  EXPECT_LT(a.scene_order(), x.scene_order());
  EXPECT_LT(x.scene_order(), b.scene_order());
}

TEST(Find, ComponentsByClass) {
  scene s;
  auto& a = s.create("A");
  auto& b = s.create("B", &a);
  b.add_component<marker>()->id = 2;
  s.create("C").add_component<marker>()->id = 3;
  EXPECT_EQ(a.get_component<marker>(), nullptr);
  // A has no marker of its own, so the search has to go down to B.
  EXPECT_EQ(a.get_component_in_children<marker>()->id, 2);
  EXPECT_EQ(b.get_component("marker"), b.get_component<marker>());
  auto all = s.components_of<marker>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->id, 2);
  // B keeps its marker while it is off, but the search by class passes over it and reaches the one
  // on C.
  b.set_active(false);
  EXPECT_EQ(s.find_component<marker>()->id, 3);
}

TEST(Transform, WorldAndLocalAgree) {
  scene s;
  auto& p = s.create("P");
  auto& c = s.create("C", &p);
  p.transform().set_position({1, 2, 3});
  p.transform().set_euler_angles({0, 90, 0});
  p.transform().set_local_scale({2, 2, 2});
  c.transform().set_local_position({0, 0, 1});
  vec3 w = c.transform().position();
  // The child's (0, 0, 1) is doubled to (0, 0, 2), turned 90 degrees about y to (2, 0, 0), then
  // moved by (1, 2, 3) to give (3, 2, 3).
  EXPECT_NEAR(w.x, 3, 1e-4f);
  EXPECT_NEAR(w.y, 2, 1e-4f);
  EXPECT_NEAR(w.z, 3, 1e-4f);
  vec3 f = c.transform().forward();
  EXPECT_NEAR(f.x, 1, 1e-4f);
  c.transform().set_position({1, 2, 5});
  vec3 l = c.transform().local_position();
  // The way back: (1, 2, 5) less the parent's position is (0, 0, 2), turned back it is (-2, 0, 0),
  // and halved it is (-1, 0, 0).
  EXPECT_NEAR(l.x, -1, 1e-4f);
  EXPECT_NEAR(l.z, 0, 1e-4f);
  // Moving out from under the parent keeps the world placement.
  c.transform().set_parent(nullptr);
  EXPECT_NEAR(c.transform().position().x, 1, 1e-4f);
  EXPECT_NEAR(c.transform().position().z, 5, 1e-4f);
  // The child had no turn or scale of its own, so the 90 degrees and the factor 2 come from the
  // parent and must be written into its local values.
  EXPECT_NEAR(c.transform().euler_angles().y, 90, 1e-3f);
  EXPECT_NEAR(c.transform().lossy_scale().x, 2, 1e-4f);
}

TEST(Transform, VersionChangesWhenAnyAncestorMoves) {
  scene s;
  auto& a = s.create("A");
  auto& b = s.create("B", &a);
  auto& c = s.create("C", &b);
  uint64_t before = c.transform().version();
  a.transform().set_local_position({1, 0, 0});
  uint64_t after_first = c.transform().version();
  EXPECT_NE(after_first, before);
  // A second move while the subtree is still waiting to be recomputed counts too.
  a.transform().set_local_position({2, 0, 0});
  EXPECT_NE(c.transform().version(), after_first);
  EXPECT_NEAR(c.transform().position().x, 2, 1e-5f);
  uint64_t settled = c.transform().version();
  // Reading is not a change: with no move in between, the version has to stay the same, or those
  // who compare versions would redo their work for nothing.
  EXPECT_EQ(c.transform().version(), settled);
}

TEST(Transform, CannotBecomeItsOwnAncestor) {
  scene s;
  auto& a = s.create("A");
  auto& b = s.create("B", &a);
  a.transform().set_parent(&b.transform());
  // The request is dropped whole, so both links stay as they were. A loop of parents would leave a
  // walk up the tree without an end.
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
}

}  // namespace
}  // namespace bq

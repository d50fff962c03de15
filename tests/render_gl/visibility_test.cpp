// What is drawn and what is not: hidden objects and disabled renderers, meshes
// that cannot be drawn, draw calls counted per frame and uploads dropped with
// their meshes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/scene/scene_object.h"
#include "tests/render_gl/gl_scene.h"
#include "tests/support/fixture.h"

namespace bq::test {
namespace {

// Renders small scenes and checks what shows by reading pixels and the renderer's counters. The
// fixture's camera clears to a known background and also projects world points to pixels, so a
// point counts as drawn when its pixel differs from that background. Tests render a frame before
// they read the counters.
const color32 background = rgb(30, 50, 70), part_color = rgb(240, 200, 40);

class Visibility : public GlScene {
 protected:
  void SetUp() override {
    GlScene::SetUp();
    // Without a renderer cam stays null, and drawn_at dereferences it.
    if (!renderer) return;
    cam = &add_camera(background);
  }
  // Each call renders a new frame. The pixel is compared with the background and not with
  // part_color, because lighting changes the shade of a lit part.
  bool drawn_at(vec3 world) {
    return channel_distance(pixel(frame(), cam->world_to_screen_point(world)), background) > 20;
  }
  camera* cam = nullptr;
};

struct hiding_case {
  const char* name;
  std::function<void(scene&, scene_object& parent, scene_object& part)> change;
  bool drawn;
};

TEST_F(Visibility, HiddenPartsAreNotDrawn) {
  auto renderer_of = [](scene_object& o) { return o.get_component<mesh_renderer>(); };
  const hiding_case cases[] = {
      {"shown", [](scene&, scene_object&, scene_object&) {}, true},
      {"object inactive", [](scene&, scene_object&, scene_object& o) { o.set_active(false); },
       false},
      {"parent inactive", [](scene&, scene_object& p, scene_object&) { p.set_active(false); },
       false},
      {"renderer disabled",
       [&](scene&, scene_object&, scene_object& o) { renderer_of(o)->enabled = false; }, false},
      {"renderer without a mesh",
       [&](scene&, scene_object&, scene_object& o) { renderer_of(o)->mesh = nullptr; }, false},
      {"renderer destroyed",
       [&](scene& s, scene_object&, scene_object& o) { s.destroy(*renderer_of(o)); }, false},
      {"reactivated",
       [](scene&, scene_object&, scene_object& o) {
         o.set_active(false);
         o.set_active(true);
       },
       true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& parent = s.create("parent");
    auto& part = add_part(cube(), make_material(shader_kind::lit, part_color));
    // Parenting lets one case hide the part through its parent, and lets the single destroy below
    // clear both away before the next case.
    part.transform().set_parent(&parent.transform());
    c.change(s, parent, part);
    EXPECT_EQ(drawn_at({}), c.drawn);
    s.destroy(parent);
    s.end_frame();
  }
}

struct count_case {
  int cameras;
  int draw_calls;
  int64_t triangles;
};

// A whole cube (one draw of 12 triangles), two of its faces apart (two draws of
// 2 each), two halves that touch (one draw of 12), a hidden cube (none), per camera.
TEST_F(Visibility, CountsDrawCallsAndTrianglesPerFrame) {
  auto apart = std::make_shared<mesh>(*cube());
  // Each pair is a first index and an index count: 6 indices make 2 triangles, and the gap from 6
  // to 18 keeps the ranges from joining into one draw.
  apart->submeshes = {{0, 6}, {18, 6}};
  auto touching = std::make_shared<mesh>(*cube());
  touching->submeshes = {{0, 18}, {18, 18}};
  auto lit = make_material(shader_kind::lit, part_color);
  add_part(cube(), lit, {0, -4, 0});
  add_part(apart, lit, {0, 0, 0});
  add_part(touching, lit, {0, 4, 0});
  add_part(cube(), lit, {0, 6, 0}).set_active(false);
  // One camera costs 1 + 2 + 1 = 4 draws and 12 + 4 + 12 = 28 triangles. The second case keeps the
  // first one's camera and adds another, so the order of the cases matters.
  for (auto c : {count_case{1, 4, 28}, count_case{2, 8, 56}}) {
    SCOPED_TRACE(testing::Message() << c.cameras << " cameras");
    if (c.cameras == 2) add_camera(background).clear_background = false;
    frame();
    EXPECT_EQ(renderer->last_frame().draw_calls, c.draw_calls);
    EXPECT_EQ(renderer->last_frame().triangles, c.triangles);
  }
}

TEST_F(Visibility, MeshThatCannotBeDrawnIsSkippedAndReportedOnce) {
  auto broken = std::make_shared<mesh>(*square_mesh());
  broken->name = "broken";
  // Index 7 is the fault under test; 0 and 1 complete its triangle, so the index count stays a
  // multiple of three.
  broken->indices.push_back(7);
  broken->indices.insert(broken->indices.end(), {0, 1});
  take_log();
  add_part(broken, make_material(shader_kind::lit, part_color), {0, 3, 0});
  add_part(cube(), make_material(shader_kind::lit, part_color), {0, -3, 0});
  EXPECT_FALSE(drawn_at({0, 3, 0}));
  EXPECT_TRUE(drawn_at({0, -3, 0}));
  // Two frames were rendered above, one per drawn_at, so a single line shows that the report is
  // not repeated each frame.
  auto lines = take_log();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "renderer: mesh 'broken' cannot be drawn: an index points past its vertices");
}

TEST_F(Visibility, UploadsAreSharedAndDroppedWithTheirMesh) {
  std::shared_ptr<const mesh> shared = square_mesh();
  auto& a = add_part(shared, make_material(shader_kind::lit, part_color), {0, 3, 0});
  auto& b = add_part(shared, make_material(shader_kind::lit, part_color), {0, -3, 0});
  EXPECT_TRUE(drawn_at({0, 3, 0}));
  EXPECT_EQ(renderer->cached_meshes(), 1u);
  s.destroy(a);
  s.end_frame();
  frame();
  EXPECT_EQ(renderer->cached_meshes(), 1u) << "the other part still shows it";
  s.destroy(b);
  s.end_frame();
  // The test's own pointer would otherwise keep the mesh alive after both parts are gone.
  shared.reset();
  frame();
  EXPECT_EQ(renderer->cached_meshes(), 0u);
}

}  // namespace
}  // namespace bq::test

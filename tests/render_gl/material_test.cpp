// Materials: studio-lit colour, flat normals for meshes without any, the faded
// X-ray look, the selection highlight, textures, vertex colours and which faces
// each kind culls.
#include <gtest/gtest.h>

#include <string>

#include "tests/render_gl/gl_scene.h"

namespace bq::test {
namespace {

const color32 background = rgb(30, 50, 70);

class Materials : public GlScene {
 protected:
  void SetUp() override {
    GlScene::SetUp();
    if (!renderer) return;
    cam = &add_camera(background);
  }
  color32 at(const texture& t, vec3 world) { return pixel(t, cam->world_to_screen_point(world)); }
  camera* cam = nullptr;
};

// How far a pixel has moved from `from` toward `to`, 0 to 1, over the channels
// where the two differ.
float fraction_toward(color32 p, color32 from, color32 to) {
  color a = to_color(from), b = to_color(to), c = to_color(p);
  float num = (c.r - a.r) * (b.r - a.r) + (c.g - a.g) * (b.g - a.g) + (c.b - a.b) * (b.b - a.b);
  float den = (b.r - a.r) * (b.r - a.r) + (b.g - a.g) * (b.g - a.g) + (b.b - a.b) * (b.b - a.b);
  return num / den;
}

TEST_F(Materials, LitPartShowsItsColourUnderTheLights) {
  const color32 part = rgb(200, 60, 40);
  add_part(square_mesh(), make_material(shader_kind::lit, part), {}, {4, 4, 4});
  color32 p = at(frame(), {});
  // One brightness for every channel: the lights are white.
  float k = static_cast<float>(p.r) / part.r;
  EXPECT_GT(k, 0.6f);
  EXPECT_LE(k, 1.0f);
  EXPECT_TRUE(color_near(
      p, rgb(int(part.r * k + 0.5f), int(part.g * k + 0.5f), int(part.b * k + 0.5f)), 3));
}

// A cube without normals shades each face flat, as the same cube with its face normals.
TEST_F(Materials, MeshWithoutNormalsGetsFlatOnes) {
  cam->transform().set_rotation(quat::euler(30, 40, 0));
  cam->transform().set_position(cam->transform().forward() * -12.0f);
  auto bare = std::make_shared<mesh>(*cube());
  bare->normals.clear();
  const color32 part = rgb(180, 180, 180);
  add_part(cube(), make_material(shader_kind::lit, part), {-2, 0, 0}, {2, 2, 2});
  add_part(bare, make_material(shader_kind::lit, part), {2, 0, 0}, {2, 2, 2});
  texture t = frame();
  const vec3 faces[] = {{0, 1, 0}, {0, 0, -1}, {-1, 0, 0}};  // top, front, left
  color32 given[3], made[3];
  for (int i = 0; i < 3; ++i) {
    given[i] = at(t, vec3{-2, 0, 0} + faces[i] * 0.98f);
    made[i] = at(t, vec3{2, 0, 0} + faces[i] * 0.98f);
    EXPECT_TRUE(color_near(made[i], given[i], 3)) << "face " << i;
    EXPECT_GT(channel_distance(given[i], background), 60) << "face " << i;
  }
  EXPECT_GT(channel_distance(made[0], made[1]), 15) << "the faces face different lights";
}

TEST_F(Materials, FadedPartLetsTheBackgroundThrough) {
  const color32 part = rgb(240, 240, 40);
  add_part(square_mesh(), make_material(shader_kind::faded, part), {}, {4, 4, 4});
  float t = fraction_toward(at(frame(), {}), background, part);
  EXPECT_GT(t, 0.05f);
  EXPECT_LT(t, 0.6f);
}

TEST_F(Materials, FadedPartIsDensestAlongItsOutline) {
  const color32 part = rgb(240, 240, 40);
  add_part(shapes.get("sphere"), make_material(shader_kind::faded, part), {}, {5, 5, 5});
  texture t = frame();
  float middle = fraction_toward(at(t, {}), background, part);
  float edge = fraction_toward(at(t, {2.4f, 0, 0}), background, part);
  EXPECT_GT(edge, middle + 0.2f);
}

// Faded parts draw after opaque ones whatever the scene order, so an opaque part
// behind shows through rather than covering them.
TEST_F(Materials, FadedPartBlendsOverOpaquePartsBehindIt) {
  const color32 front = rgb(240, 240, 240), back = rgb(200, 30, 30);
  add_part(square_mesh(), make_material(shader_kind::faded, front), {0, 0, 0}, {4, 4, 4});
  add_part(square_mesh(), make_material(shader_kind::unlit, back), {0, 0, 3}, {6, 6, 6});
  color32 p = at(frame(), {});
  float t = fraction_toward(p, back, front);
  EXPECT_GT(t, 0.05f) << testing::PrintToString(p);
  EXPECT_LT(t, 0.6f) << testing::PrintToString(p);
}

// Faded parts blend farthest first: the nearer one's colour counts more, in either scene order.
TEST_F(Materials, FadedPartsBlendFarthestFirst) {
  const color32 red = rgb(230, 30, 30), blue = rgb(30, 30, 230);
  color32 seen[2];
  for (int near_first = 0; near_first < 2; ++near_first) {
    clear_scene();
    cam = &add_camera(rgb(60, 60, 60));
    auto add_near = [&] {
      add_part(square_mesh(), make_material(shader_kind::faded, red), {0, 0, 0}, {4, 4, 4});
    };
    if (near_first) add_near();
    add_part(square_mesh(), make_material(shader_kind::faded, blue), {0, 0, 3}, {4, 4, 4});
    if (!near_first) add_near();
    seen[near_first] = at(frame(), {});
  }
  EXPECT_TRUE(color_near(seen[0], seen[1], 1));
  EXPECT_GT(seen[0].r, seen[0].b + 4) << testing::PrintToString(seen[0]);
}

// A selected part differs clearly from lit parts of the body's colours (bone,
// muscle, organ, vein, nerve, skin, white) and from a lit part of its own tint.
TEST_F(Materials, SelectionStandsOutFromEveryLitColour) {
  const color32 tint = rgb(60, 220, 255);
  const color32 lit_colours[] = {
      rgb(230, 215, 190), rgb(190, 50, 50),   rgb(150, 75, 100),  rgb(50, 75, 200),
      rgb(240, 215, 80),  rgb(255, 190, 150), rgb(255, 255, 255), tint};
  float y = -7;
  for (auto c : lit_colours) {
    add_part(cube(), make_material(shader_kind::lit, c), {-1.5f, y, 0}, {1.5f, 1.5f, 1.5f});
    y += 1.9f;
  }
  add_part(cube(), make_material(shader_kind::selection, tint), {1.5f, 0, 0}, {1.5f, 1.5f, 1.5f});
  texture t = frame();
  color32 selected = at(t, {1.5f, 0, 0});
  y = -7;
  for (auto c : lit_colours) {
    color32 lit = at(t, {-1.5f, y, 0});
    EXPECT_GT(channel_distance(lit, background), 60) << "lit part missing";
    EXPECT_GE(channel_distance(selected, lit), 60)
        << testing::PrintToString(c) << " lit shows as " << testing::PrintToString(lit)
        << ", selected as " << testing::PrintToString(selected);
    y += 1.9f;
  }
}

// An image of four quadrants, red and green on top, blue and white below, on a
// square whose uvs put the image upright; the material colour multiplies it.
TEST_F(Materials, UnlitMultipliesColourAndTexture) {
  struct quadrant {
    vec3 world;
    color32 texel;
  };
  const quadrant quadrants[] = {{{-1, 1, 0}, rgb(255, 0, 0)},
                                {{1, 1, 0}, rgb(0, 255, 0)},
                                {{-1, -1, 0}, rgb(0, 0, 255)},
                                {{1, -1, 0}, rgb(255, 255, 255)}};
  // 4x4 texels, so each quadrant's middle samples only its own colour.
  auto image = std::make_shared<texture>();
  image->name = "quadrants";
  image->width = image->height = 4;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) image->pixels.push_back(quadrants[(y / 2) * 2 + x / 2].texel);
  for (color32 tint : {rgb(255, 255, 255), rgb(128, 255, 64)}) {
    SCOPED_TRACE(testing::PrintToString(tint));
    clear_scene();
    cam = &add_camera(background);
    auto mat = make_material(shader_kind::unlit, tint);
    mat->texture = image;
    add_part(square_mesh(), mat, {}, {4, 4, 4});
    texture t = frame();
    for (auto& q : quadrants) {
      auto product = [](uint8_t a, uint8_t b) { return (a * b + 127) / 255; };
      color32 expected =
          rgb(product(q.texel.r, tint.r), product(q.texel.g, tint.g), product(q.texel.b, tint.b));
      EXPECT_TRUE(color_near(at(t, q.world), expected)) << q.world.x << "," << q.world.y;
    }
  }
}

TEST_F(Materials, VertexColouredMultipliesColourAndMeshColours) {
  auto m = std::make_shared<mesh>(*square_mesh());
  m->colors.assign(4, to_color(rgb(40, 200, 90)));
  add_part(m, make_material(shader_kind::vertex_colored, rgb(255, 128, 255)), {}, {4, 4, 4});
  EXPECT_TRUE(color_near(at(frame(), {}), rgb(40, 100, 90)));
}

struct facing_case {
  const char* name;
  shader_kind kind;
  bool reversed;  // wound to face away from the camera
  vec3 scale;
  bool drawn;
};

TEST_F(Materials, EachKindCullsTheFacesItShould) {
  const vec3 plain{4, 4, 4}, mirrored{-4, 4, 4};
  const facing_case cases[] = {
      {"lit, facing", shader_kind::lit, false, plain, true},
      {"lit, facing away", shader_kind::lit, true, plain, false},
      {"lit, mirrored, facing", shader_kind::lit, false, mirrored, true},
      {"lit, mirrored, facing away", shader_kind::lit, true, mirrored, false},
      {"selection, facing away", shader_kind::selection, true, plain, false},
      {"unlit, facing away", shader_kind::unlit, true, plain, false},
      {"faded, facing", shader_kind::faded, false, plain, true},
      {"faded, facing away", shader_kind::faded, true, plain, false},
      {"vertex coloured, facing away", shader_kind::vertex_colored, true, plain, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear_scene();
    cam = &add_camera(background);
    add_part(square_mesh(true, c.reversed), make_material(c.kind, rgb(250, 250, 250)), {}, c.scale);
    color32 p = at(frame(), {});
    EXPECT_EQ(channel_distance(p, background) > 20, c.drawn) << testing::PrintToString(p);
  }
}

}  // namespace
}  // namespace bq::test

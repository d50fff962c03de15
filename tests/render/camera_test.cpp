/*
 * Checks the camera's conversions between world, screen and viewport, the rays it casts through
 * pixels, and the matrices used for drawing. The fixture gives a bare scene a 200 x 100 screen and
 * one camera, and pose() then sets numbers under which expected values can be worked out by hand.
 * Mapping cases go to the screen and back, and their rays must pass through the same world points.
 * The projection tests take the mappings as the reference: a viewport point is turned into a world
 * point, sent through view and projection, and must return to the same place.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "platform/engine.h"
#include "platform/render/screen.h"
#include "platform/scene/scene.h"
#include "tests/support/expect_near.h"
#include "tests/support/fixture.h"

namespace bq {
namespace {

using test::expect_near;

// GoogleTest finds this overload by argument-dependent lookup and prints a parameter as its name.
// The constraint limits it to types with a name member, so the template does not take over
// printing for the rest.
template <class T>
requires requires(const T& c) { c.name; }
void PrintTo(const T& c, std::ostream* os) { *os << c.name; }

// Distance from p to the ray's line, which runs on behind its origin.
float off_ray(const ray& r, vec3 p) {
  // Removing the part of d along the ray leaves the perpendicular offset. This holds only for a
  // unit direction, which the ray test checks separately.
  vec3 d = p - r.origin;
  return (d - r.direction * dot(d, r.direction)).length();
}

// A camera in a bare scene whose screen is 200 x 100 pixels (aspect 2).
class Camera : public testing::Test {
 protected:
  void SetUp() override {
    s.context.screen = &screen;
    cam = s.create("Camera").add_component<camera>();
  }
  void pose(vec3 position, vec3 euler, bool orthographic) {
    cam->transform().set_position(position);
    cam->transform().set_euler_angles(euler);
    cam->orthographic = orthographic;
    // Half the view's height: 5 units cover 50 pixels, so an orthographic view has 10 pixels per
    // unit and reaches 10 units to each side.
    cam->orthographic_size = 5;
    cam->field_of_view = 90;  // the view is as high as it is far away
  }

  // Declared before s, which holds a pointer to it, so it is destroyed after the scene.
  screen_info screen{200, 100};
  scene s;
  camera* cam = nullptr;
};

struct ray_case {
  bool orthographic;
  vec2 screen;
  vec3 origin;  // on the near plane, 0.3 in front
  vec3 direction;
};

TEST_F(Camera, ScreenPointToRayFromTheNearPlane) {
  const float r5 = std::sqrt(5.0f), r6 = std::sqrt(6.0f);
  // Orthographic rays shift their origin: pixel (150, 25) is 50 right and 25 below the middle,
  // giving (5, -2.5). Perspective rays fan out: at depth 0.3 the view reaches 0.3 up and 0.6
  // sideways, the origin of the corner ray.
  const ray_case cases[] = {
      {true, {100, 50}, {0, 0, 0.3f}, {0, 0, 1}},
      {true, {0, 0}, {-10, -5, 0.3f}, {0, 0, 1}},
      {true, {200, 100}, {10, 5, 0.3f}, {0, 0, 1}},
      {true, {150, 25}, {5, -2.5f, 0.3f}, {0, 0, 1}},
      {false, {100, 50}, {0, 0, 0.3f}, {0, 0, 1}},
      {false, {200, 100}, {0.6f, 0.3f, 0.3f}, vec3{2, 1, 1} / r6},
      {false, {0, 50}, {-0.6f, 0, 0.3f}, vec3{-2, 0, 1} / r5},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.orthographic ? "orthographic " : "perspective ")
                                    << c.screen.x << "," << c.screen.y);
    pose({}, {}, c.orthographic);
    ray r = cam->screen_point_to_ray(c.screen);
    expect_near(r.origin, c.origin);
    expect_near(r.direction, c.direction);
  }
}

// A perspective example: at depth 8 the view reaches 8 up and 16 sideways, so world (1, -2, 8)
// lands at x = 100 + 100 * 1/16 = 106.25 and y = 50 - 50 * 2/8 = 37.5.
struct mapping_case {
  const char* name;
  vec3 position, euler;
  bool orthographic;
  vec3 world;
  vec3 screen;  // pixels, then the distance in front of the camera
};

// The camera looks along its +z: yaw 90 turns it to +x with its right toward -z,
// pitch 90 points it down with its up toward +z.
const mapping_case mapping_cases[] = {
    {"OrthoCorner", {}, {}, true, {10, 5, 7}, {200, 100, 7}},
    {"OrthoInside", {}, {}, true, {-5, 2.5f, 3}, {50, 75, 3}},
    {"OrthoBehind", {}, {}, true, {0, 0, -2}, {100, 50, -2}},
    {"PerspectiveCorner", {}, {}, false, {2, 1, 1}, {200, 100, 1}},
    {"PerspectiveAhead", {}, {}, false, {0, 0, 5}, {100, 50, 5}},
    {"PerspectiveLeft", {}, {}, false, {-4, 0, 4}, {50, 50, 4}},
    {"PerspectiveInside", {}, {}, false, {1, -2, 8}, {106.25f, 37.5f, 8}},
    {"YawedAhead", {1, 2, 3}, {0, 90, 0}, false, {6, 2, 3}, {100, 50, 5}},
    {"YawedRight", {1, 2, 3}, {0, 90, 0}, false, {6, 2, -2}, {150, 50, 5}},
    {"YawedTop", {1, 2, 3}, {0, 90, 0}, false, {6, 7, 3}, {100, 100, 5}},
    {"LookingDown", {0, 10, 0}, {90, 0, 0}, true, {2, 0, 3}, {120, 80, 10}},
    {"Rolled", {}, {0, 0, 90}, true, {0, 5, 4}, {150, 50, 4}},
};

class CameraMapping : public Camera, public testing::WithParamInterface<mapping_case> {};

TEST_P(CameraMapping, WorldToScreenAndBack) {
  const auto& c = GetParam();
  pose(c.position, c.euler, c.orthographic);
  expect_near(cam->world_to_screen_point(c.world), c.screen);
  // The depth in z makes the way back unique; a pixel alone stands for a whole ray.
  expect_near(cam->screen_to_world_point(c.screen), c.world);

  vec3 vp = cam->world_to_viewport_point(c.world);
  // Only x and y are scaled to the screen's size; z stays a distance in world units.
  expect_near(vp, {c.screen.x / 200, c.screen.y / 100, c.screen.z}, 1e-5f);
  expect_near(cam->viewport_to_world_point(vp), c.world);
}

TEST_P(CameraMapping, RayThroughTheScreenPointPassesTheWorldPoint) {
  const auto& c = GetParam();
  pose(c.position, c.euler, c.orthographic);
  ray r = cam->screen_point_to_ray({c.screen.x, c.screen.y});
  // Measuring to the line rather than the ray lets OrthoBehind pass, whose point lies behind the
  // ray's origin.
  EXPECT_NEAR(off_ray(r, c.world), 0, 1e-3f);
  // The near distance counts along forward, not along the ray: in the corner case the ray starts
  // about 0.73 from the camera but only 0.3 in front of it.
  EXPECT_NEAR(dot(r.origin - c.position, cam->transform().forward()), cam->near_clip, 1e-4f);
  EXPECT_NEAR(r.direction.length(), 1, 1e-5f);
  // A reversed direction would still pass the distance check above, so the sign needs its own.
  EXPECT_GT(dot(r.direction, cam->transform().forward()), 0);
}

// GoogleTest requires these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Poses, CameraMapping, testing::ValuesIn(mapping_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Camera, ViewportIsTheScreenInUnits) {
  expect_near(cam->screen_to_viewport_point({50, 25}), {0.25f, 0.25f}, 1e-6f);
  expect_near(cam->screen_to_viewport_point({200, 0}), {1, 0}, 1e-6f);
  expect_near(cam->viewport_to_screen_point({0.5f, 1}), {100, 100}, 1e-6f);
  // Points off the screen are not clamped: -0.5 * 200 = -100 and 2 * 100 = 200.
  expect_near(cam->viewport_to_screen_point({-0.5f, 2}), {-100, 200}, 1e-6f);
  pose({1, 2, 3}, {0, 90, 0}, false);
  // The middle of the view at depth 4 is 4 units along the turned forward axis, so x goes from 1
  // to 5.
  expect_near(cam->viewport_to_world_point({0.5f, 0.5f, 4}), {5, 2, 3});
}

TEST_F(Camera, AspectFollowsTheScreen) {
  EXPECT_FLOAT_EQ(cam->aspect(), 2);
  pose({}, {}, true);
  expect_near(cam->screen_point_to_ray({200, 100}).origin, {10, 5, 0.3f});
  // Read on every call: a resized screen changes the mapping at once.
  screen = {300, 600};
  EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);
  EXPECT_EQ(cam->pixel_width(), 300);
  // The height stays fixed and the width follows the aspect: 5 * 0.5 = 2.5 at the right edge.
  expect_near(cam->screen_point_to_ray({300, 600}).origin, {2.5f, 5, 0.3f});
}

TEST_F(Camera, WithoutAScreenItUsesTheDefaultScreen) {
  s.context.screen = nullptr;
  screen_info fallback;
  EXPECT_EQ(cam->pixel_width(), fallback.width);
  EXPECT_EQ(cam->pixel_height(), fallback.height);
}

TEST_F(Camera, AnEmptyScreenStillGivesFiniteRays) {
  // With no width or height, an unguarded division for the aspect or the viewport would give
  // infinity or NaN.
  screen = {0, 0};
  for (bool ortho : {true, false}) {
    pose({}, {}, ortho);
    ray r = cam->screen_point_to_ray({0, 0});
    for (float v : {r.origin.x, r.origin.y, r.origin.z, r.direction.x, r.direction.y})
      EXPECT_TRUE(std::isfinite(v)) << (ortho ? "orthographic" : "perspective");
  }
}

TEST(CameraInEngine, UsesTheEngineScreen) {
  engine e;
  // Set on the engine alone: unlike the fixture, this test never points the scene's context at a
  // screen itself.
  e.screen = {400, 100};
  auto& o = e.scene().create("Main Camera");
  auto* cam = o.add_component<camera>();
  cam->field_of_view = 90;
  EXPECT_EQ(e.main_camera(), cam);
  EXPECT_FLOAT_EQ(cam->aspect(), 4);
  // The right edge of a 90 degree view four times as wide as high.
  ray r = cam->screen_point_to_ray({400, 50});
  expect_near(r.direction, vec3{4, 0, 1}.normalized());
}

// The projection the renderer draws with puts each point where the picking
// mappings say it is, and the clip planes at depth -1 and 1.
struct projection_case {
  const char* name;
  vec3 position, euler, scale;
  bool orthographic;
};

class CameraProjection : public Camera, public testing::WithParamInterface<projection_case> {
 protected:
  // Normalized device coordinates of a world point.
  vec3 ndc(vec3 w) const {
    // The view matrix applies first, taking world to camera space, then the projection.
    mat4 m = cam->projection_matrix() * cam->view_matrix();
    float p[4] = {w.x, w.y, w.z, 1}, c[4] = {};
    for (int row = 0; row < 4; ++row)
      for (int k = 0; k < 4; ++k) c[row] += m.at(row, k) * p[k];
    // The divide by w gives perspective its foreshortening. It needs a nonzero w, so the points
    // tested lie in front of the camera.
    return vec3{c[0], c[1], c[2]} / c[3];
  }
};

TEST_P(CameraProjection, AgreesWithThePickingMappings) {
  const auto& c = GetParam();
  pose(c.position, c.euler, c.orthographic);
  // Must be set here because pose() leaves the scale alone.
  cam->transform().set_local_scale(c.scale);
  // Keeps the sample depths 3, 10 and 50 between the clip planes and fixes the depth probed for
  // the far plane.
  cam->far_clip = 100;
  for (vec3 vp : {vec3{0.5f, 0.5f, 10}, vec3{0.1f, 0.8f, 3}, vec3{0.9f, 0.2f, 50}}) {
    SCOPED_TRACE(testing::Message() << vp.x << "," << vp.y << "," << vp.z);
    vec3 n = ndc(cam->viewport_to_world_point(vp));
    // Device coordinates run from -1 to 1 and viewport ones from 0 to 1, so -0.8 matches 0.1.
    // Depth is zeroed on both sides because the two measure it on different scales.
    expect_near({(n.x + 1) / 2, (n.y + 1) / 2, 0}, {vp.x, vp.y, 0});
  }
  // Probed away from the middle, since a clip plane has one depth across the whole view.
  EXPECT_NEAR(ndc(cam->viewport_to_world_point({0.3f, 0.6f, cam->near_clip})).z, -1, 1e-3f);
  EXPECT_NEAR(ndc(cam->viewport_to_world_point({0.3f, 0.6f, cam->far_clip})).z, 1, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraProjection,
    testing::Values(
        projection_case{"Perspective", {}, {}, {1, 1, 1}, false},
        projection_case{"Orthographic", {}, {}, {1, 1, 1}, true},
        projection_case{"TurnedPerspective", {3, -1, 7}, {20, 130, 10}, {1, 1, 1}, false},
        projection_case{"TurnedOrthographic", {3, -1, 7}, {-35, 60, 0}, {1, 1, 1}, true},
        // Scale on the camera's object does not change what it sees.
        projection_case{"Scaled", {0, 1, -4}, {10, 0, 0}, {2, 3, 0.5f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bq

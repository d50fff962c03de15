// A scene drawn by the real renderer on an offscreen context, with helpers to
// build small fixture scenes and read pixels back. Tests skip only when no EGL
// display opens at all; any other failure to make the renderer fails them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "platform/backends/gl/egl_offscreen_context.h"
#include "platform/backends/gl/offscreen_renderer.h"
#include "platform/content/primitive_meshes.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/screen.h"
#include "platform/scene/scene.h"

namespace bq {

inline void PrintTo(const color32& c, std::ostream* os) {
  *os << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ")";
}

namespace test {

inline color32 rgb(int r, int g, int b) {
  return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255};
}
inline color to_color(color32 c) { return color::from32(c); }

inline int channel_distance(color32 a, color32 b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Each of r, g, b within `tolerance` of the expected value.
inline testing::AssertionResult color_near(color32 actual, color32 expected, int tolerance = 2) {
  if (std::abs(actual.r - expected.r) <= tolerance &&
      std::abs(actual.g - expected.g) <= tolerance && std::abs(actual.b - expected.b) <= tolerance)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "got " << testing::PrintToString(actual) << ", expected "
                                     << testing::PrintToString(expected);
}

// The pixel at whole pixel x, y counted from the bottom left, as the screen counts them.
inline color32 pixel(const texture& t, int x, int y) {
  if (x < 0 || y < 0 || x >= t.width || y >= t.height) {
    ADD_FAILURE() << "pixel " << x << "," << y << " is off the " << t.width << "x" << t.height
                  << " frame";
    return {};
  }
  return t.pixels[static_cast<size_t>(t.height - 1 - y) * static_cast<size_t>(t.width) +
                  static_cast<size_t>(x)];
}
inline bool on_screen(const texture& t, vec3 screen_point) {
  return screen_point.x >= 0 && screen_point.y >= 0 && screen_point.x < t.width &&
         screen_point.y < t.height;
}
inline color32 pixel(const texture& t, vec3 screen_point) {
  return pixel(t, static_cast<int>(screen_point.x), static_cast<int>(screen_point.y));
}

// A unit square in the xy plane facing -z: its edge cross products point at a
// camera behind it that looks along +z. Reversed, it faces +z. The uvs put the
// image's top left corner at the top left.
inline std::shared_ptr<mesh> square_mesh(bool with_normals = true, bool reversed = false) {
  auto m = std::make_shared<mesh>();
  m->name = "square";
  m->positions = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
  m->uvs = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  if (with_normals) m->normals.assign(4, vec3{0, 0, reversed ? 1.0f : -1.0f});
  m->indices =
      reversed ? std::vector<uint32_t>{0, 2, 1, 0, 3, 2} : std::vector<uint32_t>{0, 1, 2, 0, 2, 3};
  return m;
}

inline std::shared_ptr<material> make_material(shader_kind kind, color32 c) {
  auto m = std::make_shared<material>();
  m->name = "test";
  m->shader = kind;
  m->color = color::from32(c);
  return m;
}

class GlScene : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    renderer = make_offscreen_renderer(error);
    if (!renderer) {
      std::string display_error;
      if (offscreen_display(display_error) == EGL_NO_DISPLAY)
        GTEST_SKIP() << "no EGL display opens: " << display_error;
      FAIL() << "no renderer: " << error;
    }
    s.context.screen = &screen;
  }

  camera& add_camera(color32 background, bool orthographic = true, vec3 position = {0, 0, -10},
                     quat rotation = {}) {
    auto& o = s.create("Camera");
    o.transform().set_position(position);
    o.transform().set_rotation(rotation);
    auto* c = o.add_component<camera>();
    c->orthographic = orthographic;
    c->orthographic_size = 8;
    c->background_color = to_color(background);
    return *c;
  }

  scene_object& add_part(std::shared_ptr<const mesh> m, std::shared_ptr<material> mat,
                         vec3 position = {}, vec3 scale = {2, 2, 2}) {
    auto& o = s.create(m->name);
    o.transform().set_position(position);
    o.transform().set_local_scale(scale);
    auto* r = o.add_component<mesh_renderer>();
    r->mesh = std::move(m);
    r->set_shared_material(std::move(mat));
    return o;
  }

  std::shared_ptr<const mesh> cube() { return shapes.get("cube"); }

  // Empties the scene for the next case of a table.
  void clear_scene() {
    for (auto* o : s.roots()) s.destroy(*o);
    s.end_frame();
  }

  // Draws a frame the way the engine does and reads it back.
  texture frame() {
    renderer->render(s, screen);
    renderer->finish_frame();
    texture t;
    EXPECT_TRUE(renderer->capture(t));
    return t;
  }

  screen_info screen{160, 320};
  primitive_meshes shapes;
  scene s;
  std::unique_ptr<gles_renderer> renderer;
};

// Runs one engine frame drawn by `renderer` and reads back what it drew.
inline texture step_and_capture(engine& e, gles_renderer& renderer, double dt) {
  e.step_drawn_by(renderer, dt);
  texture t;
  EXPECT_TRUE(renderer.capture(t));
  return t;
}

}  // namespace test
}  // namespace bq

// X-ray others as the renderer draws it: the shipped model scene with the
// generated body on the offscreen renderer, drawn over two backgrounds. A pixel
// that keeps its colour hides the background; one that changes lets it through.
#include <gtest/gtest.h>

#include <optional>

#include "tests/commands/commands_scene.h"
#include "tests/render_gl/gl_scene.h"

namespace bq::test {
namespace {

// A spot near the part whose ray, and the rays a few pixels around it, meet
// the part and not `avoid`, clear of the UI.
std::optional<vec2> spot_on(commands_scene& m, const std::string& part, const std::string& avoid) {
  auto meets = [&](vec2 p, const std::string& name) {
    for (auto& hit : m.e.physics().raycast_all(m.cam().screen_point_to_ray(p)))
      if (hit.object->name == name) return true;
    return false;
  };
  return m.spot_near(part, [&](vec2 p) {
    for (vec2 d : {vec2{0, 0}, vec2{4, 0}, vec2{-4, 0}, vec2{0, 4}, vec2{0, -4}})
      if (!meets(p + d, part) || meets(p + d, avoid) || m.e.ui().is_point_over_ui(p + d))
        return false;
    return true;
  });
}

using XrayRender = GlScene;

TEST_F(XrayRender, AfterXrayOthersOnlyTheSelectedPartHidesTheBackground) {
  if (!body_generated()) GTEST_FAIL() << no_generated_body;

  commands_scene m;
  m.settle();
  m.tap_on("Stomach");
  ASSERT_EQ(m.game().objectname, "Stomach");
  auto stomach = spot_on(m, "Stomach", "Liver");
  auto liver = spot_on(m, "Liver", "Stomach");
  ASSERT_TRUE(stomach && liver);

  // How far each spot's colour moves when the background goes from black to white.
  auto shift = [&](vec2 spot) {
    m.cam().background_color = color{0, 0, 0, 1};
    color32 over_black =
        pixel(step_and_capture(m.e, *renderer, frame_time), vec3{spot.x, spot.y, 0});
    m.cam().background_color = color{1, 1, 1, 1};
    color32 over_white =
        pixel(step_and_capture(m.e, *renderer, frame_time), vec3{spot.x, spot.y, 0});
    return channel_distance(over_black, over_white);
  };

  EXPECT_LE(shift(*liver), 3) << "the liver is opaque before";
  m.command("Xray Others");
  ASSERT_TRUE(m.game().fadeother_click);
  EXPECT_LE(shift(*stomach), 3) << "the selected part stays opaque";
  EXPECT_GE(shift(*liver), 15) << "the faded liver lets the background through";
}

}  // namespace
}  // namespace bq::test

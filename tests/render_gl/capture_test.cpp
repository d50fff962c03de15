// Reading the frame back and saving it as a PNG screenshot.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <string>

#include "platform/render/png_file.h"
#include "tests/render_gl/gl_scene.h"

namespace bq::test {
namespace {

using Capture = GlScene;

// Gives a path in the build tree and creates its folder if needed. Names are fixed, so a later run
// writes over the same files.
std::filesystem::path scratch(const std::string& name) {
  auto dir = std::filesystem::path(BQ_BINARY_DIR) / "render_gl";
  std::filesystem::create_directories(dir);
  return dir / name;
}

// SetUp makes a renderer but draws nothing, so capture() has no frame to hand over and must return
// false.
TEST_F(Capture, NothingToCaptureBeforeTheFirstFrame) {
  texture t;
  EXPECT_FALSE(renderer->capture(t));
}

// Rows come from the top: a part high on the screen is in the first rows.
TEST_F(Capture, RowsRunFromTheTop) {
  auto& cam = add_camera(rgb(30, 50, 70));
  add_part(cube(), make_material(shader_kind::unlit, rgb(240, 200, 40)), {0, 6, 0});
  texture t = frame();
  vec3 sp = cam.world_to_screen_point({0, 6, 0});
  // The view is 16 units high over 320 pixels, 20 per unit, so y = 6 lands near 160 + 120 = 280,
  // about row 39 from the top.
  ASSERT_GT(sp.y, 240);
  auto row = static_cast<size_t>(t.height - 1 - static_cast<int>(sp.y));
  EXPECT_TRUE(color_near(t.pixels[row * 160 + 80], rgb(240, 200, 40)));
  // The mirrored row, near 280, must be background; an upside-down capture would show the part
  // there instead.
  EXPECT_TRUE(color_near(t.pixels[(319 - row) * 160 + 80], rgb(30, 50, 70)));
}

struct png_case {
  png_channels channels;
  int stored_channels;
};

TEST_F(Capture, ScreenshotPngHasTheScreenSize) {
  add_camera(rgb(30, 50, 70));
  add_part(cube(), make_material(shader_kind::lit, rgb(200, 60, 40)));
  texture t = frame();
  for (auto c : {png_case{png_channels::rgb, 3}, png_case{png_channels::rgba, 4}}) {
    SCOPED_TRACE(c.stored_channels);
    auto file = scratch("shot" + std::to_string(c.stored_channels) + ".png");
    std::string error;
    ASSERT_TRUE(write_png(t, file, error, c.channels)) << error;
    int w = 0, h = 0, n = 0;
    // Asking for 0 channels keeps the file's own count, reported in n; a fixed number would
    // convert the data and hide what was stored.
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 0);
    ASSERT_NE(data, nullptr) << stbi_failure_reason();
    EXPECT_EQ(w, 160);
    EXPECT_EQ(h, 320);
    EXPECT_EQ(n, c.stored_channels);
    // Counted so that a bad file gives one failure, not one for each of its 51200 pixels.
    int differing = 0;
    for (size_t i = 0; i < t.pixels.size(); ++i) {
      // The step is n bytes, 3 or 4. Alpha is not compared, as the rgb file has none.
      const unsigned char* p = data + i * static_cast<size_t>(n);
      differing += p[0] != t.pixels[i].r || p[1] != t.pixels[i].g || p[2] != t.pixels[i].b;
    }
    EXPECT_EQ(differing, 0);
    // stb_image allocates the buffer and the caller must release it.
    stbi_image_free(data);
  }
}

TEST(PngFile, KeepsTheDefaultRgbaSignature) {
  texture t{"tiny", 2, 1, {rgb(1, 2, 3), {4, 5, 6, 7}}};
  auto file = scratch("tiny.png");
  std::string error;
  // No channel argument here: this covers the default, which must keep alpha.
  ASSERT_TRUE(write_png(t, file, error)) << error;
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 0);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(n, 4);
  // Four bytes per pixel put the second pixel's alpha at index 4 + 3 = 7.
  EXPECT_EQ(data[7], 7);
  stbi_image_free(data);
}

TEST(PngFile, ReportsWhatItCannotWrite) {
  struct bad_case {
    const char* name;
    texture image;
    std::filesystem::path file;
    const char* error;
  };
  // The short image claims 2 x 2 but holds one pixel of the four it needs.
  const bad_case cases[] = {
      {"empty image", texture{}, scratch("empty.png"),
       "the image is empty or its pixels do not match its size"},
      {"short pixels", texture{"short", 2, 2, {rgb(0, 0, 0)}}, scratch("short.png"),
       "the image is empty or its pixels do not match its size"},
      {"missing folder", texture{"ok", 1, 1, {rgb(0, 0, 0)}}, "/nonexistent/folder/shot.png",
       "cannot write /nonexistent/folder/shot.png"},
  };
  for (auto& c : cases) {
    for (auto channels : {png_channels::rgb, png_channels::rgba}) {
      SCOPED_TRACE(c.name);
      // Fresh for each call, so text from an earlier failure cannot satisfy the comparison.
      std::string error;
      EXPECT_FALSE(write_png(c.image, c.file, error, channels));
      EXPECT_EQ(error, c.error);
    }
  }
}

}  // namespace
}  // namespace bq::test

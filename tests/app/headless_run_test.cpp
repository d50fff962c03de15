/*
 * Runs JSON scripts through the headless path from command line to result and checks the exit
 * status, the error text and the PNG left on disk. The fixture writes each script into a folder of
 * its own, parses the options and hands them to run_headless with string streams for output. The
 * screenshot test decodes the image and compares it with the background colour read from the same
 * scene, loaded into a separate engine. The last test needs no fixture and gives step lists
 * straight to takes_screenshots.
 */
#include "app/headless_run.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/component_catalogue.h"
#include "app/scene_files.h"
#include "platform/content/reflection.h"
#include "platform/render/camera.h"

namespace bq {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path content = fs::path(BQ_SOURCE_DIR) / "content";

struct HeadlessRun : testing::Test {
  HeadlessRun() {
    register_all_components(classes);
    dir =
        fs::path(testing::TempDir()) /
        ("headless_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Leftovers of an interrupted run go first, so an old screenshot cannot satisfy a check.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~HeadlessRun() override { fs::remove_all(dir); }

  // The arguments come by value because the fixed ones are appended to them. Options that do not
  // parse give -1, which no test expects as a status.
  int run(const json& script, std::vector<std::string> args = {}) {
    fs::path file = dir / "script.json";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before it is read.
    std::ofstream(file) << script.dump();
    args.insert(args.end(),
                {"--headless", "--script", file.string(), "--content", content.string()});
    std::string error;
    auto o = parse_options(args, error);
    EXPECT_TRUE(o) << error;
    return o ? run_headless(*o, classes, out, err) : -1;
  }

  class_registry classes;
  fs::path dir;
  std::ostringstream out, err;
};

// The demo scene's background, as its camera clears to it in 8 bits a channel.
std::array<int, 3> demo_background(const class_registry& classes) {
  engine e;
  std::ostringstream ignored;
  options o;
  o.content_dir = content.string();
  EXPECT_TRUE(load_scene_into(e, scene_path(o, "demo"), classes, ignored));
  auto* cam = e.main_camera();
  EXPECT_NE(cam, nullptr);
  // The check above has already failed the test; returning zeros only avoids reading through a
  // null camera.
  if (!cam) return {};
  auto c = cam->background_color;
  return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
          static_cast<int>(std::lround(c.b * 255))};
}

TEST_F(HeadlessRun, ScreenshotIsAnRgbPngOfTheScreenShowingTheScene) {
  fs::path shot = dir / "shot.png";
  int status = run({{"scene", "demo"}, {"steps", {{{"screenshot", shot.string()}}}}},
                   {"--width", "108", "--height", "234"});
  ASSERT_EQ(status, 0) << err.str();

  int w = 0, h = 0, channels = 0;
  // This reports the channels stored in the file, whereas the load below converts to three
  // whatever the file holds.
  ASSERT_TRUE(stbi_info(shot.c_str(), &w, &h, &channels)) << stbi_failure_reason();
  EXPECT_EQ(w, 108);
  EXPECT_EQ(h, 234);
  EXPECT_EQ(channels, 3);  // no alpha
  stbi_uc* pixels = stbi_load(shot.c_str(), &w, &h, &channels, 3);
  ASSERT_NE(pixels, nullptr);
  auto pixel = [&](int x, int y) {
    // Rows are packed without padding, three bytes a pixel: at width 108, pixel (1, 2) starts at
    // byte (2 * 108 + 1) * 3 = 651.
    const stbi_uc* p = pixels + (static_cast<size_t>(y) * w + x) * 3;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  // One step of slack per channel absorbs rounding differences.
  auto near = [](std::array<int, 3> a, std::array<int, 3> b) {
    for (int i = 0; i < 3; ++i)
      if (std::abs(a[i] - b[i]) > 1) return false;
    return true;
  };
  auto background = demo_background(classes);
  for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
    EXPECT_TRUE(near(pixel(x, y), background)) << "corner " << x << "," << y;
  // The heart sits in the middle of the screen.
  EXPECT_FALSE(near(pixel(w / 2, h / 2), background));
  stbi_image_free(pixels);
}

TEST_F(HeadlessRun, AScreenshotThatCannotBeWrittenIsAScriptError) {
  fs::path shot = dir / "missing" / "folder" / "shot.png";
  int status =
      run({{"scene", "demo"}, {"steps", {{{"frames", 1}}, {{"screenshot", shot.string()}}}}},
          {"--width", "32", "--height", "32"});
  EXPECT_EQ(status, 2);
  // Steps count from 0, so the screenshot after the frames step is step 1.
  EXPECT_NE(err.str().find("step 1"), std::string::npos) << err.str();
  EXPECT_FALSE(fs::exists(shot));
}

// A pixel expectation counts too, as it has to read drawn pixels. Steps that are not objects, or a
// list that is not an array, give false rather than an exception.
TEST(TakesScreenshots, FindsAScreenshotStepAnywhere) {
  struct screenshot_case {
    const char* steps;
    bool takes;
  };
  const screenshot_case cases[] = {
      {R"([])", false},
      {R"([{"frames": 1}, {"tap": [1, 2]}])", false},
      {R"([{"frames": 1}, {"screenshot": "a.png"}])", true},
      {R"([{"screenshot": "a.png"}])", true},
      {R"([{"expect_pixel": {"object": "Heart", "near": [1, 0, 0], "tolerance": 0.1}}])", true},
      {R"(["screenshot"])", false},
      {R"({"screenshot": "a.png"})", false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.steps);
    EXPECT_EQ(takes_screenshots(json::parse(c.steps)), c.takes);
  }
}

}  // namespace
}  // namespace bq

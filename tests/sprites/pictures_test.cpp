#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/component_catalogue.h"
#include "platform/content/reflection.h"
#include "platform/content/scene_loader.h"
#include "platform/content/ui_classes.h"
#include "platform/ui/image.h"

namespace {

const std::filesystem::path generated = std::filesystem::path(BQ_BINARY_DIR) / "generated/sprites";

struct picture {
  int width = 0, height = 0;
  std::vector<std::array<int, 3>> pixels;  // rows from the top
  std::array<int, 3> at(int x, int y) const { return pixels[y * width + x]; }
};

// The file decoded as RGB; no pixels when it does not decode.
picture read_picture(const std::string& name) {
  picture p;
  int channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> data(
      stbi_load((generated / (name + ".png")).c_str(), &p.width, &p.height, &channels, 3),
      stbi_image_free);
  if (!data) return {};
  for (int i = 0; i < p.width * p.height; ++i)
    p.pixels.push_back({data.get()[3 * i], data.get()[3 * i + 1], data.get()[3 * i + 2]});
  return p;
}

int difference(std::array<int, 3> a, std::array<int, 3> b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

struct sprite_case {
  const char* name;
  int width, height;
};

// Each picture group is drawn by one script at one size.
const sprite_case help_pages[] = {{"help_rotate", 540, 720},
                                  {"help_zoom", 540, 720},
                                  {"help_pan", 540, 720},
                                  {"help_tap", 540, 720}};
const sprite_case backgrounds[] = {{"sprBlack", 540, 720}, {"sprWhite", 540, 720}};
const sprite_case icons[] = {{"body_male", 256, 256}, {"body_female", 256, 256}};
const sprite_case layer_rows[] = {{"s1", 620, 110}, {"s2", 620, 110}};
const sprite_case brain_views[] = {{"brain_whole", 256, 256},
                                   {"brain_colours", 256, 256},
                                   {"brain_left_removed", 256, 256},
                                   {"brain_right_inside", 256, 256}};

template <class Cases>
void expect_drawn(const Cases& cases) {
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    picture p = read_picture(c.name);
    ASSERT_FALSE(p.pixels.empty()) << "missing or undecodable: " << (generated / c.name);
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.height, c.height);
    // Something is drawn on the background the corner shows.
    bool drawn = false;
    for (auto& px : p.pixels) drawn = drawn || difference(px, p.at(0, 0)) > 150;
    EXPECT_TRUE(drawn);
  }
}

// Pictures meant to tell things apart must not come out the same.
template <class Cases>
void expect_all_different(const Cases& cases) {
  std::vector<picture> pictures;
  for (auto& c : cases) pictures.push_back(read_picture(c.name));
  for (std::size_t i = 0; i < pictures.size(); ++i)
    for (std::size_t j = i + 1; j < pictures.size(); ++j)
      EXPECT_NE(pictures[i].pixels, pictures[j].pixels) << cases[i].name << " " << cases[j].name;
}

// Each picture is within `within` of `colour` at that fraction of its width and height.
template <class Cases>
void expect_colour_at(const Cases& cases, float fx, float fy, std::array<int, 3> colour,
                      int within) {
  for (auto& c : cases) {
    picture p = read_picture(c.name);
    ASSERT_FALSE(p.pixels.empty()) << c.name;
    auto x = static_cast<int>(fx * static_cast<float>(p.width - 1));
    auto y = static_cast<int>(fy * static_cast<float>(p.height - 1));
    EXPECT_LT(difference(p.at(x, y), colour), within) << c.name;
  }
}

TEST(Sprites, HelpPagesShowTheModelWithADifferentGestureEach) {
  expect_drawn(help_pages);
  expect_all_different(help_pages);
  // The model stands left of the centre, the gestures to its right, on the dark page.
  expect_colour_at(help_pages, 0, 0, {0, 0, 0}, 120);
}

TEST(Sprites, TheHelpPictureComesForBlackAndForWhiteBackgrounds) {
  expect_drawn(backgrounds);
  picture black = read_picture("sprBlack"), white = read_picture("sprWhite");
  ASSERT_FALSE(black.pixels.empty() || white.pixels.empty());
  EXPECT_LT(difference(black.at(0, 0), {0, 0, 0}), 10);
  EXPECT_LT(difference(white.at(0, 0), {255, 255, 255}), 10);
  // The figure is light on black and dark on white, in the same place.
  EXPECT_GT(difference(black.at(black.width * 3 / 7, black.height / 2), {0, 0, 0}), 600);
  EXPECT_GT(difference(white.at(white.width * 3 / 7, white.height / 2), {255, 255, 255}), 500);
}

TEST(Sprites, LayerAndBodyChoiceIconsAreDrawnAndDistinct) {
  expect_drawn(icons);
  expect_all_different(icons);
}

TEST(Sprites, TheReproductiveRowShowsEitherBodysSymbolOnWhite) {
  expect_drawn(layer_rows);
  expect_all_different(layer_rows);
  // White where the layer menu's tint gives the row its colour.
  expect_colour_at(layer_rows, 0.25f, 0.5f, {255, 255, 255}, 10);
}

TEST(Sprites, BrainViewsShowTheBrainFourWays) {
  expect_drawn(brain_views);
  expect_all_different(brain_views);
}

// A scene among the shipped ones names each picture by its path under the
// generated folder, which the loader searches after the scene's own.
TEST(Sprites, AShippedSceneFindsThePicturesInTheGeneratedFolder) {
  nlohmann::json scene = {{"sprites", nlohmann::json::object()},
                          {"objects", nlohmann::json::array()}};
  std::vector<sprite_case> all;
  using group = std::span<const sprite_case>;
  for (group g :
       {group(help_pages), group(backgrounds), group(icons), group(layer_rows), group(brain_views)})
    all.insert(all.end(), g.begin(), g.end());
  for (auto& c : all) {
    scene["sprites"][c.name] = {{"file", std::string("sprites/") + c.name + ".png"}};
    scene["objects"].push_back(
        {{"name", c.name},
         {"components", {{{"type", "image"}, {"fields", {{"sprite", c.name}}}}}}});
  }
  bq::class_registry classes;
  bq::register_ui_classes(classes);
  auto r = bq::load_scene_text(
      scene.dump(), std::filesystem::path(BQ_SOURCE_DIR) / "content/scenes/pictures.json", classes,
      bq::load_options{{}, {std::filesystem::path(BQ_BINARY_DIR) / "generated"}});
  for (auto& e : r.errors) ADD_FAILURE() << e.to_string();
  for (auto& c : all) {
    auto* shown = r.scene->find(c.name)->get_component<bq::image>();
    ASSERT_TRUE(shown->sprite) << c.name;
    EXPECT_EQ(shown->sprite->size(), (bq::vec2{float(c.width), float(c.height)})) << c.name;
  }
}

// The coloured brain is drawn from the body's own meshes with colours of its
// own; it must stand where the body's brain does, or the views would not match.
TEST(Sprites, TheColouredBrainStandsWhereTheBodysBrainDoes) {
  bq::class_registry classes;
  bq::register_all_components(classes);
  auto r = bq::load_scene_file(
      std::filesystem::path(BQ_SOURCE_DIR) / "content/sprites/brain.json", classes,
      bq::load_options{{}, {std::filesystem::path(BQ_BINARY_DIR) / "generated"}});
  for (auto& e : r.errors) ADD_FAILURE() << e.to_string();
  const std::pair<const char*, const char*> pairs[] = {
      {"Left hemisphere", "Brain/Leftbrain"},
      {"Right hemisphere", "Brain/Rightbrain"},
      {"Left cerebellum half", "Brain/Left cerebellum"},
      {"Right cerebellum half", "Brain/Right cerebellum"},
      {"Stem/Upper stem", "Brainstem/Midbrain"},
      {"Stem/Middle stem", "Brainstem/Pons"},
      {"Stem/Lower stem", "Brainstem/Medulla oblongata"}};
  for (auto& [coloured, part] : pairs) {
    auto* a = r.scene->find_any(std::string("Brain in colours/") + coloured);
    auto* b = r.scene->find_any(std::string("Body/Nervous System/") + part);
    ASSERT_TRUE(a && b) << coloured;
    bq::vec3 d = a->transform().position() - b->transform().position();
    EXPECT_LT(std::abs(d.x) + std::abs(d.y) + std::abs(d.z), 1e-4f) << coloured;
  }
}

}  // namespace

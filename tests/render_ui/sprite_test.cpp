// Sprites drawn by images: their region the right way up and tinted, kept at
// their aspect ratio when asked, and sliced with borders that keep their size.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/render_ui/ui_frame.h"

namespace bq::test {
namespace {

const color32 red = rgb(255, 0, 0), green = rgb(0, 255, 0), blue = rgb(0, 0, 255),
              white = rgb(255, 255, 255), black = rgb(0, 0, 0);

std::shared_ptr<const texture> painted(int width, int height,
                                       const std::function<color32(int x, int y)>& at) {
  auto t = std::make_shared<texture>();
  t->name = "painted";
  t->width = width;
  t->height = height;
  for (int y = 0; y < height; ++y)  // rows from the top
    for (int x = 0; x < width; ++x) t->pixels.push_back(at(x, y));
  return t;
}

std::shared_ptr<const sprite> sprite_of(std::shared_ptr<const texture> t, rect region,
                                        vec4 border = {}) {
  auto s = std::make_shared<sprite>();
  s->name = "sprite";
  s->texture = std::move(t);
  s->region = region;
  s->border = border;
  return s;
}

// 160, 400 canvas units from the lower left: pixels from 40 across and 100 up.
class Sprites : public UiFrame {
 protected:
  image& sprite_image(std::shared_ptr<const sprite> s, vec2 size) {
    auto& img = panel("Image", nullptr, {160, 400}, size, white);
    img.sprite = std::move(s);
    return img;
  }
};

TEST_F(Sprites, ShowTheirRegionTheRightWayUpTintedByTheColour) {
  // The right half of a 4 x 2 image: red top left, green top right, blue
  // bottom left, white bottom right; the left half is black and never shows.
  auto t = painted(4, 2, [](int x, int y) {
    if (x < 2) return black;
    return y == 0 ? (x == 2 ? red : green) : (x == 2 ? blue : white);
  });
  auto& img = sprite_image(sprite_of(t, {2, 0, 2, 2}), {400, 400});  // pixels 40..139, 100..199
  texture f = frame();
  EXPECT_TRUE(color_near(pixel(f, 65, 175), red, 8));
  EXPECT_TRUE(color_near(pixel(f, 115, 175), green, 8));
  EXPECT_TRUE(color_near(pixel(f, 65, 125), blue, 8));
  EXPECT_TRUE(color_near(pixel(f, 115, 125), white, 8));
  // A sprite is drawn as it is: no rounded corners.
  EXPECT_TRUE(color_near(pixel(f, 139, 100), white, 8));
  EXPECT_TRUE(color_near(pixel(f, 140, 125), background));

  img.color = {0.5f, 1, 0.25f, 1};
  f = frame();
  EXPECT_TRUE(color_near(pixel(f, 115, 125), rgb(128, 255, 64), 8));
  EXPECT_TRUE(color_near(pixel(f, 65, 175), rgb(128, 0, 0), 8));
}

TEST_F(Sprites, KeepTheirAspectRatioWhereThePivotSays) {
  auto t = painted(4, 2, [](int, int) { return green; });
  struct aspect_case {
    const char* name;
    bool preserve;
    vec2 pivot;
    int bottom, top;  // the rows the sprite covers, in a square of rows 100 to 199
  };
  const aspect_case cases[] = {
      {"stretched", false, {0.5f, 0.5f}, 100, 199},
      {"centred", true, {0.5f, 0.5f}, 125, 174},
      {"at the bottom", true, {0, 0}, 100, 149},
      {"at the top", true, {1, 1}, 150, 199},
  };
  auto& img = sprite_image(sprite_of(t, {0, 0, 4, 2}), {400, 400});
  auto* r = img.object().get_component<rect_transform>();
  for (const aspect_case& c : cases) {
    SCOPED_TRACE(c.name);
    img.preserve_aspect = c.preserve;
    r->set_pivot(c.pivot);
    r->set_anchored_position({160 + 400 * c.pivot.x, 400 + 400 * c.pivot.y});  // same place
    texture f = frame();
    for (int y : {c.bottom, c.top}) EXPECT_TRUE(color_near(pixel(f, 90, y), green, 8)) << y;
    if (c.bottom > 100) {
      EXPECT_TRUE(color_near(pixel(f, 90, c.bottom - 1), background)) << "below";
    }
    if (c.top < 199) {
      EXPECT_TRUE(color_near(pixel(f, 90, c.top + 1), background)) << "above";
    }
    EXPECT_TRUE(color_near(pixel(f, 40, (c.bottom + c.top) / 2), green, 8));  // the full width
  }
}

TEST_F(Sprites, SlicedKeepTheirBordersAndStretchTheMiddle) {
  // A 96 x 96 image in 32 pixel cells: red corners, green edges, a blue middle.
  auto t = painted(96, 96, [](int x, int y) {
    int edges = (x / 32 != 1) + (y / 32 != 1);
    return edges == 2 ? red : edges == 1 ? green : blue;
  });
  // 400 x 240 canvas units: pixels 40..139 by 100..159, borders 32 units (8 pixels).
  auto& img = sprite_image(sprite_of(t, {0, 0, 96, 96}, {32, 32, 32, 32}), {400, 240});
  struct probe {
    int x, y;
    color32 sliced, simple;
  };
  const probe probes[] = {
      {44, 104, red, red},      // lower left corner
      {135, 155, red, red},     // upper right corner
      {56, 104, green, red},    // past the corner: the simple image's corner is a third wide
      {44, 112, green, red},    // above it
      {90, 104, green, green},  // along the bottom edge
      {44, 130, green, green},  // along the left edge
      {60, 130, blue, green},   // the middle reaches the borders
      {90, 130, blue, blue},
  };
  for (image_type type : {image_type::sliced, image_type::simple}) {
    img.type = type;
    texture f = frame();
    for (const probe& p : probes) {
      SCOPED_TRACE(testing::Message()
                   << (type == image_type::sliced ? "sliced " : "simple ") << p.x << "," << p.y);
      EXPECT_TRUE(
          color_near(pixel(f, p.x, p.y), type == image_type::sliced ? p.sliced : p.simple, 12));
    }
  }
}

TEST_F(Sprites, ASpriteWithoutAnImageIsAPanel) {
  auto s = std::make_shared<sprite>();  // its image failed to load
  auto& img = sprite_image(s, {400, 400});
  img.color = to_color(green);
  texture f = frame();
  EXPECT_TRUE(color_near(pixel(f, 90, 150), green));
  EXPECT_TRUE(color_near(pixel(f, 40, 100), background));  // rounded like a panel
}

}  // namespace
}  // namespace bq::test

// The batch the UI pass draws: which quads share a draw call, and quads cut to
// their clip box with every attribute following the cut.
#include "platform/backends/gl/ui_batch.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace bq {
namespace {

const ui_clip whole{0, 0, 1000, 1000};
const color white = color::white();

TEST(UiBatch, QuadsShareARunUntilTheTextureChanges) {
  auto a = std::make_shared<texture>(), b = std::make_shared<texture>();
  enum kind { panel, glyphs, image_a, image_b };
  struct sequence_case {
    const char* name;
    std::vector<kind> quads;
    std::vector<std::vector<int>> runs;  // the quads of each run, by index
    std::vector<const texture*> images;  // each run's texture
  };
  const sequence_case cases[] = {
      {"panels and glyphs", {panel, glyphs, panel, glyphs}, {{0, 1, 2, 3}}, {nullptr}},
      {"one texture throughout", {image_a, panel, glyphs, image_a}, {{0, 1, 2, 3}}, {a.get()}},
      {"a panel before the first image", {panel, image_a, glyphs}, {{0, 1, 2}}, {a.get()}},
      {"textures alternating",
       {image_a, image_b, image_a},
       {{0}, {1}, {2}},
       {a.get(), b.get(), a.get()}},
      {"text between textures joins the run before",
       {image_a, glyphs, image_b, panel},
       {{0, 1}, {2, 3}},
       {a.get(), b.get()}},
  };
  for (const sequence_case& c : cases) {
    SCOPED_TRACE(c.name);
    ui_batch batch;
    for (kind k : c.quads) {
      rect r{10, 10, 20, 20};
      if (k == panel) batch.panel(r, white, 4, whole);
      if (k == glyphs) batch.glyphs(r, {0, 0, 1, 1}, white, whole);
      if (k == image_a) batch.image(r, {0, 0, 1, 1}, white, a, whole);
      if (k == image_b) batch.image(r, {0, 0, 1, 1}, white, b, whole);
    }
    ASSERT_EQ(batch.runs().size(), c.runs.size());
    EXPECT_EQ(batch.vertices().size(), 4 * c.quads.size());
    uint32_t next = 0;
    for (size_t i = 0; i < c.runs.size(); ++i) {
      const ui_run& run = batch.runs()[i];
      EXPECT_EQ(run.image.get(), c.images[i]) << "run " << i;
      EXPECT_EQ(run.first_index, next) << "run " << i;  // runs follow one another in draw order
      EXPECT_EQ(run.index_count, 6 * c.runs[i].size()) << "run " << i;
      EXPECT_EQ(batch.indices()[run.first_index], 4u * static_cast<uint32_t>(c.runs[i].front()));
      next += run.index_count;
    }
    EXPECT_EQ(next, batch.indices().size());
  }
}

TEST(UiBatch, CutsQuadsToTheClipBox) {
  ui_batch batch;
  // A 100 x 50 panel, and an image over the same place, cut to x 10..60 and y 0..30.
  const rect r{0, 0, 100, 50};
  const ui_clip clip{10, 0, 60, 30};
  batch.panel(r, white, 8, clip);
  batch.image(r, {0.5f, 0, 0.5f, 1}, white, std::make_shared<texture>(), clip);
  ASSERT_EQ(batch.vertices().size(), 8u);
  for (size_t q = 0; q < 2; ++q) {
    SCOPED_TRACE(q == 0 ? "panel" : "image");
    const ui_vertex* v = &batch.vertices()[4 * q];
    EXPECT_EQ(v[0].position, (vec2{10, 0}));
    EXPECT_EQ(v[2].position, (vec2{60, 30}));
    // The rounded edge is still measured from the whole panel.
    EXPECT_EQ(v[0].half_size, (vec2{50, 25}));
    EXPECT_FLOAT_EQ(v[0].local.x, -40);
    EXPECT_FLOAT_EQ(v[2].local.x, 10);
    EXPECT_FLOAT_EQ(v[0].local.y, -25);
    EXPECT_FLOAT_EQ(v[2].local.y, 5);
  }
  // u runs 0.5..1 over the whole quad; v from 1 at the bottom to 0 at the top.
  const ui_vertex* image = &batch.vertices()[4];
  EXPECT_FLOAT_EQ(image[0].uv.x, 0.55f);
  EXPECT_FLOAT_EQ(image[2].uv.x, 0.8f);
  EXPECT_FLOAT_EQ(image[0].uv.y, 1);
  EXPECT_FLOAT_EQ(image[2].uv.y, 0.4f);
}

TEST(UiBatch, AddsNothingForQuadsOutsideTheirClipOrOfNoSize) {
  ui_batch batch;
  batch.panel({0, 0, 100, 50}, white, 8, {200, 0, 300, 100});
  batch.glyphs({0, 0, 10, 10}, {}, white, {10, 0, 20, 10});  // touching the edge only
  batch.panel({5, 5, 0, 10}, white, 8, whole);
  batch.image({0, 0, 10, 10}, {}, white, std::make_shared<texture>(), {0, 0, 0, 0});
  EXPECT_TRUE(batch.empty());
  EXPECT_TRUE(batch.vertices().empty());
  EXPECT_TRUE(batch.indices().empty());
}

TEST(UiClip, CoversThePixelsWhoseCentresLieInTheRectangle) {
  struct covering_case {
    rect area;
    ui_clip expected;
  };
  const covering_case cases[] = {
      {{40, 100, 100, 50}, {40, 100, 140, 150}},
      {{10.2f, 10.7f, 5, 5}, {10, 11, 15, 16}},  // centres 10.5 and 14.5 across, 11.5 to 15.5 up
      {{10.6f, 0, 0.3f, 1}, {11, 0, 11, 1}},     // narrower than a pixel and missing its centre
      {{-20, -5, 30, 10}, {-20, -5, 10, 5}},
  };
  for (const covering_case& c : cases) {
    ui_clip got = ui_clip::covering(c.area);
    EXPECT_EQ(got, c.expected) << got.x0 << " " << got.y0 << " " << got.x1 << " " << got.y1;
  }
  EXPECT_TRUE(ui_clip::covering({10.6f, 0, 0.3f, 1}).empty());
  EXPECT_EQ((ui_clip{0, 0, 100, 100}.intersect({50, -10, 150, 40})), (ui_clip{50, 0, 100, 40}));
  EXPECT_TRUE((ui_clip{0, 0, 10, 10}.intersect({20, 20, 30, 30})).empty());
}

}  // namespace
}  // namespace bq

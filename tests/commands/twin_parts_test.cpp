// Two parts of one name, on a small fixture body in the shipped model scene:
// hide others, X-ray others and isolate treat both as the selected part.
#include <gtest/gtest.h>

#include <functional>

#include "tests/commands/commands_scene.h"

namespace bq::test {
namespace {

const std::filesystem::path twins_dir =
    std::filesystem::path(BQ_SOURCE_DIR) / "tests/commands/fixtures";

struct twin_case {
  const char* button;
  std::function<part_look(commands_scene&)> heart;  // what the other part shows
};

TEST(TwinParts, BothAreTreatedAsTheSelectedPart) {
  const twin_case cases[] = {
      {"Hide Others", [](commands_scene&) { return commands_scene::hidden(); }},
      {"Xray Others", [](commands_scene& m) { return m.faded("Heart"); }},
      {"Isolate",
       [](commands_scene& m) {
         part_look out = m.normal("Heart");
         out.active = false;
         return out;
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.button);
    commands_scene m(model_scene::body::stand_in);
    m.load_fixture_body(twins_dir);
    m.settle();
    m.tap_on("Body/Left/Kidney");
    ASSERT_EQ(m.game().objectname, "Kidney");
    m.command(c.button);
    for (auto* kidney : {"Body/Left/Kidney", "Body/Right/Kidney"})
      EXPECT_EQ(m.look(kidney), m.normal(kidney)) << kidney;
    EXPECT_EQ(m.look("Heart"), c.heart(m));
  }
}

}  // namespace
}  // namespace bq::test

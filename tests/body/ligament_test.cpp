// Checks that each ligament of the body is a closed band whose every strand
// starts on the bone it leaves and ends on the bone it reaches.
#include <gtest/gtest.h>

#include "tests/body/mesh_checks.h"
#include "tools/body/body_plan.h"
#include "tools/body/part_mesh.h"

namespace bq::body {
namespace {

const std::filesystem::path plan_file =
    std::filesystem::path(BQ_SOURCE_DIR) / "content/body/body.json";

// A ligament on closer reach than this to a bone's surface touches it.
constexpr float reach = 0.004f;

struct ligament_case {
  const char* ligament;  // after the side's name
  const char* from;      // the bone each strand starts on
  const char* to;        // the bone each strand ends on
};

void PrintTo(const ligament_case& c, std::ostream* os) { *os << c.ligament; }

class ligament : public ::testing::TestWithParam<ligament_case> {
 protected:
  static void SetUpTestSuite() {
    std::vector<std::string> errors;
    plan_ = new body_plan(load_body_plan(plan_file, errors));
    ASSERT_TRUE(errors.empty()) << errors.front();
  }
  static void TearDownTestSuite() { delete plan_; }
  static const part_plan* part(const std::string& name) {
    for (auto& p : plan_->parts)
      if (p.name == name && p.set.empty()) return &p;
    return nullptr;
  }
  static body_plan* plan_;
};

body_plan* ligament::plan_ = nullptr;

TEST_P(ligament, is_a_closed_band_from_bone_to_bone) {
  for (const char* side : {"Left ", "Right "}) {
    std::string name = side + std::string(GetParam().ligament);
    SCOPED_TRACE(name);
    const part_plan* band = part(name);
    const part_plan* from = part(side + std::string(GetParam().from));
    const part_plan* to = part(side + std::string(GetParam().to));
    ASSERT_NE(band, nullptr);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    EXPECT_EQ(band->group, "ligament");
    EXPECT_TRUE(selectable(*band));
    ASSERT_FALSE(band->tubes.empty());
    EXPECT_TRUE(test::is_closed(build_part_mesh(*band, plan_->detail)));
    // Unplaced parts are built where they lie in the body, so the meshes share coordinates.
    ASSERT_FALSE(band->placed || from->placed || to->placed);
    tri_mesh from_mesh = build_part_mesh(*from, plan_->detail);
    tri_mesh to_mesh = build_part_mesh(*to, plan_->detail);
    for (const tube& strand : band->tubes) {
      EXPECT_LT(test::surface_distance(from_mesh, strand.points.front()), reach) << from->name;
      EXPECT_LT(test::surface_distance(to_mesh, strand.points.back()), reach) << to->name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    body, ligament,
    ::testing::Values(ligament_case{"anterior cruciate ligament", "tibia", "femur"},
                      ligament_case{"posterior cruciate ligament", "tibia", "femur"},
                      ligament_case{"medial collateral ligament", "femur", "tibia"},
                      ligament_case{"lateral collateral ligament", "femur", "fibula"},
                      ligament_case{"iliofemoral ligament", "hip bone", "femur"},
                      ligament_case{"deltoid ligament", "tibia", "tarsal bones"}));

}  // namespace
}  // namespace bq::body

// A script reads the model scene back through the runner alone: references as
// the paths that reach their targets, and the orbit camera's own state.
#include <gtest/gtest.h>

#include <sstream>

#include "app/scenario_runner.h"
#include "tests/support/model_scene.h"

namespace bq {
namespace {

using nlohmann::json;

// Settles the model scene before a test reads from it. The scene in m outlives the runners made by
// values(), so steps of one call act on what earlier calls left behind.
struct ReadBack : testing::Test {
  ReadBack() { m.settle(); }

  // Runs the steps, which must pass, and gives the value of each get among them.
  std::vector<json> values(const json& steps) {
    std::ostringstream out, err;
    scenario_runner r(m.e, m.in, test::frame_time, test::all_components(), out, err);
    // A failed run is only recorded here, so the function goes on and may return fewer values than
    // there were get steps. get() turns an empty result into a null json rather than index past
    // the end.
    EXPECT_EQ(r.run(steps, "read_back.json"), 0) << err.str();
    std::vector<json> got;
    std::istringstream lines(out.str());
    for (std::string l; std::getline(lines, l);)
      if (!l.empty() && l[0] == '{')
        if (auto j = json::parse(l); j.contains("get")) got.push_back(j["value"]);
    return got;
  }
  json get(const json& target) {
    auto v = values(json::array({{{"get", target}}}));
    return v.empty() ? json() : v[0];
  }
  json kmain_field(const char* field) {
    return get({{"object", "Game"}, {"component", "kmain"}, {"field", field}});
  }

  test::model_scene m{test::model_scene::body::generated};
};

// The four command labels share one name; each reads as a path to its own.
TEST_F(ReadBack, CommandLabelsReadAsPathsThatReachThem) {
  const std::pair<const char*, ref<scene_object> kmain::*> labels[] = {
      {"fadeimg", &kmain::fadeimg},
      {"hideimg", &kmain::hideimg},
      {"fadeotheropimg", &kmain::fadeotheropimg},
      {"hideotheropimg", &kmain::hideotheropimg}};
  for (auto [field, member] : labels) {
    SCOPED_TRACE(field);
    json path = kmain_field(field);
    ASSERT_TRUE(path.is_string()) << path;
    // Without this check a null reference would equal the null result of a failed lookup, and the
    // comparison below would pass.
    ASSERT_TRUE(m.game().*member);
    EXPECT_EQ(m.s().find_any(path.get<std::string>()), (m.game().*member).get()) << path;
    EXPECT_EQ(get({{"object", path}, {"property", "path"}}), path);
  }
}

TEST_F(ReadBack, TheHideLabelShowsTheHideCommandInForce) {
  json label = kmain_field("hideimg");
  ASSERT_TRUE(label.is_string()) << label;
  json color = {{"object", label}, {"property", "color"}};
  json off = get(color);
  EXPECT_TRUE(loosely_equal(off, kmain_field("colordesele"))) << off;

  // Run for their effect alone: there is no get here, so the returned list is dropped, but
  // values() still checks the status.
  values(
      json::array({{{"tap_object", "Stomach"}},
                   {{"wait", 0.6}},
                   {{"call", {{"object", "Game"}, {"component", "kmain"}, {"method", "hide"}}}}}));
  ASSERT_EQ(kmain_field("objectname"), "Stomach");
  json on = get(color);
  EXPECT_TRUE(loosely_equal(on, kmain_field("colorsele"))) << on;
  // If the two colours were equal, both checks above could pass without the label changing.
  EXPECT_FALSE(loosely_equal(on, off));
}

TEST_F(ReadBack, ADragTurnsTheOrbitCamerasYaw) {
  const json yaw = {
      {"object", "CameraSystem"}, {"component", "SmoothOrbitCam"}, {"field", "rotationYAxis"}};
  vec2 from = m.empty_spot(), to = from + vec2{300, 0};
  auto v = values(json::array({
      {{"get", yaw}},
      {{"drag", {{"from", {from.x, from.y}}, {"to", {to.x, to.y}}, {"seconds", 0.3}}}},
      {{"wait", 0.5}},
      {{"get", yaw}},
  }));
  ASSERT_EQ(v.size(), 2u);
  ASSERT_TRUE(v[0].is_number() && v[1].is_number()) << v[0] << v[1];
  // The sign is left open, so a turn of more than 1 either way passes.
  EXPECT_GT(std::fabs(v[1].get<double>() - v[0].get<double>()), 1) << v[0] << " then " << v[1];
  // Compared as float, the field's value having passed through JSON as a double.
  EXPECT_FLOAT_EQ(v[1].get<float>(), m.orbit().rotationYAxis);
}

}  // namespace
}  // namespace bq

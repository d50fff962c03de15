// The runner's log step lists, beside the log lines, each operation that
// stopped at a lookup since the last log step.
#include <gtest/gtest.h>

#include <sstream>

#include "app/component_catalogue.h"
#include "app/scenario_runner.h"
#include "platform/content/reflection.h"
#include "platform/content/scene_loader.h"
#include "platform/core/log.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/lookup_trace.h"

namespace bq {
namespace {

using nlohmann::json;

// A layer button whose group and controller are both missing from the scene.
constexpr const char* scene_text = R"({
  "name": "stops",
  "objects": [
    {"name": "Skeleton button",
     "components": [{"type": "layer_show_hide", "fields": {"objname1": "Skeletal System"}}]}
  ]
})";

TEST(LogStep, ListsTheStopsSinceTheLastLogStep) {
  class_registry classes;
  register_all_components(classes);
  engine e;
  auto loaded = load_scene_text(scene_text, "stops.json", classes);
  ASSERT_TRUE(loaded.ok());
  e.set_scene(std::move(loaded.scene));
  scripted_input input{1.0 / 60};
  e.set_input_source(&input);
  platform_log().clear();
  stop_trace().clear();

  std::ostringstream out, err;
  scenario_runner runner(e, input, 1.0 / 60, classes, out, err);
  const json press = {
      {"call",
       {{"object", "Skeleton button"}, {"component", "layer_show_hide"}, {"method", "onclick"}}}};
  int status = runner.run(json::array({press, {{"log", true}}, {{"log", true}}}), "script.json");
  ASSERT_EQ(status, 0) << err.str();

  std::vector<json> logs;
  std::istringstream lines(out.str());
  for (std::string l; std::getline(lines, l);)
    if (l.starts_with("{\"log\"")) logs.push_back(json::parse(l));
  const json stop = {
      {"in", "layer_show_hide"}, {"operation", "onclick"}, {"name", "Game"}, {"wanted", "kmain"}};
  EXPECT_EQ(logs, (std::vector<json>{{{"log", json::array()}, {"missing", json::array({stop})}},
                                     {{"log", json::array()}, {"missing", json::array()}}}));
}

}  // namespace
}  // namespace bq

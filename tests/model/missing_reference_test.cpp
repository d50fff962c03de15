// A layer toggle whose content misnames an object stops at that step: what it
// changed before stays changed, the lookup trace says where it stopped and what
// it looked for, and the platform log is left alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/component_catalogue.h"
#include "model/kmain.h"
#include "model/knowobjects.h"
#include "model/layer_show_hide.h"
#include "platform/content/scene_loader.h"
#include "platform/core/log.h"
#include "platform/scene/lookup_trace.h"

namespace bq {
namespace {

// Loads a small scene once for each row, with one object renamed, then calls onclick and compares
// the lookup trace, the command flag and the two parts with that row. The rows follow the order of
// the toggle's lookups, so the later the missing name is needed, the more of the work is already
// done when it stops. The last row expects an empty trace and the full effect.
const std::filesystem::path scene_file =
    std::filesystem::path(BQ_SOURCE_DIR) / "tests/model/missing_reference_scene.json";

// The fixture's text with the object `from` renamed `to`.
std::string renamed(const std::string& from, const std::string& to) {
  std::ifstream in(scene_file);
  std::stringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  const std::string quoted = "\"name\": \"" + from + "\"";
  // Only the first match is replaced, and a name the text lacks leaves it unchanged. The pattern
  // needs exactly one space after the colon.
  if (auto at = s.find(quoted); at != std::string::npos)
    s.replace(at, quoted.size(), "\"name\": \"" + to + "\"");
  return s;
}

TEST(MissingReference, ALayerToggleStopsWhereANameFindsNothing) {
  class_registry classes;
  register_all_components(classes);
  struct stop_case {
    const char* renamed;
    bool command_flag_set;
    bool parts_hidden;
    std::vector<missing_lookup> trace;
  };
  const stop_case cases[] = {
      {"Game", false, false, {{"layer_show_hide", "onclick", "Game", "kmain"}}},
      {"Skeletal System",
       true,
       false,
       {{"layer_show_hide", "onclick", "Skeletal System", "childActive"}}},
      {"Layer menu", true, true, {{"layer_show_hide", "onclick", "Layer menu", "layer_manage"}}},
      {"Myapp",
       true,
       true,
       {{"layer_manage", "Update_LAYER", "Myapp", ""},
        {"layer_manage", "Update_LAYER", "Myapp", ""}}},
      {"nothing", true, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.renamed);
    // "Game" becomes "Game (old)", so a lookup of the exact name "Game" fails while the object and
    // its components stay in the scene.
    auto loaded =
        load_scene_text(renamed(c.renamed, std::string(c.renamed) + " (old)"), scene_file, classes);
    ASSERT_TRUE(loaded.ok());
    auto& s = *loaded.scene;
    // Cleared after loading so that the checks see only what onclick adds.
    stop_trace().clear();
    platform_log().clear();

    s.find_component<layer_show_hide>()->onclick();

    EXPECT_EQ(stop_trace().stops(), c.trace);
    EXPECT_TRUE(platform_log().lines().empty());
    // Looked up by type, because in the first row no object is called "Game".
    auto* game = s.find_component<kmain>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->hideotheroptionchk, c.command_flag_set);
    for (const char* name : {"Femur", "Skull"}) {
      auto* part = s.find_any(name)->get_component<knowobjects>();
      EXPECT_EQ(part->knmaterial == part_material::hidden, c.parts_hidden) << name;
      // find must return null for a hidden part, while find_any must still reach it, as its result
      // is dereferenced above.
      EXPECT_EQ(s.find(name) == nullptr, c.parts_hidden) << name;
    }
  }
}

}  // namespace
}  // namespace bq

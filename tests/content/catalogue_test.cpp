#include <gtest/gtest.h>

#include <filesystem>

#include "app/component_catalogue.h"
#include "app/scene_files.h"
#include "platform/content/reflection.h"
#include "platform/content/scene_loader.h"

namespace bq {
namespace {

// Every class the application registers can be made with its defaults, and
// each content field's value reads back through the content form it writes.
TEST(Catalogue, EveryClassRoundTripsItsDefaults) {
  class_registry classes;
  register_all_components(classes);
  ASSERT_NE(classes.find("camera"), nullptr);
  for (const component_class* cls : classes.all()) {
    SCOPED_TRACE(cls->name());
    scene s;
    resolve_context ctx(s, ".");
    auto& o = s.create("Holder");
    component& c = cls->create(o);
    EXPECT_EQ(c.class_name(), cls->name());
    EXPECT_EQ(o.get_component(cls->name()), &c);
    for (const field_info& f : cls->fields()) {
      SCOPED_TRACE(f.name());
      nlohmann::json value = f.get(c);
      // State has no content form: setting it is refused and changes nothing.
      EXPECT_EQ(f.set(c, value, ctx).empty(), !f.state());
      EXPECT_EQ(f.get(c), value);
    }
  }
}

struct state_case {
  const char* component;
  const char* field;
};

// What a component keeps for itself is read by scripts and refused from content.
TEST(Catalogue, ComponentStateIsNotContent) {
  class_registry classes;
  register_all_components(classes);
  const state_case cases[] = {
      {"SmoothOrbitCam", "rotationYAxis"},
      {"SmoothOrbitCam", "lerpDistance"},
      {"SmoothOrbitCam", "eventSystem"},
      {"SmoothOrbitViewchanger", "RotaQuat"},
      {"SmoothOrbitViewchanger12", "smoothOrbitCam"},
      {"transrorm_animation", "moving"},
      {"touchman", "cp"},
      {"maltylanguage", "infoleble"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.component) + "." + c.field);
    nlohmann::json scene = {
        {"objects",
         {{{"name", "A"},
           {"components", {{{"type", c.component}, {"fields", {{c.field, nullptr}}}}}}}}}};
    auto r = load_scene_text(scene.dump(), "state.json", classes);
    ASSERT_FALSE(r.errors.empty());
    EXPECT_EQ(r.errors[0].pointer, "/objects/0/components/0/fields/" + std::string(c.field));
    EXPECT_NE(r.errors[0].message.find("state the component keeps for itself"), std::string::npos)
        << r.errors[0].message;
  }
  // Content fields of the same classes stay settable.
  auto* yaw_speed = classes.find("SmoothOrbitCam")->field("xSpeed");
  ASSERT_NE(yaw_speed, nullptr);
  EXPECT_FALSE(yaw_speed->state());
}

// The scenes the application ships load without a single problem, with the
// generated body found where the application looks for it.
TEST(Catalogue, EveryShippedSceneLoadsCleanly) {
  class_registry classes;
  register_all_components(classes);
  std::filesystem::path folder = BQ_SOURCE_DIR "/content/scenes";
  std::vector<std::filesystem::path> scenes;
  if (std::filesystem::is_directory(folder))
    for (auto& entry : std::filesystem::directory_iterator(folder))
      // build.json is the build list beside the scenes, not a scene.
      if (entry.path().extension() == ".json" && entry.path().filename() != "build.json")
        scenes.push_back(entry.path());
  if (scenes.empty()) GTEST_SKIP() << "no scenes under " << folder;
  for (auto& file : scenes) {
    SCOPED_TRACE(file.string());
    auto r = load_scene_file(file, classes, load_options{{}, scene_search_dirs()});
    std::string problems;
    for (auto& e : r.errors) problems += e.to_string() + "\n";
    EXPECT_TRUE(r.ok()) << problems;
  }
}

}  // namespace
}  // namespace bq

// Checks the body scene the build generated: its structure as the layers,
// the selection, the view changers and the explorers look it up, and that it
// loads, included from a model scene, with every reference resolved.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "app/component_catalogue.h"
#include "model/body_stature.h"
#include "platform/content/platform_classes.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/mesh_renderer.h"
#include "tests/services/temp_folder.h"
#include "tests/support/fixture.h"

namespace bq {
namespace {

using json = nlohmann::json;

// BQ_BINARY_DIR is a macro set by the build. The scene and catalogue below it must have been
// generated before these tests run.
const std::filesystem::path generated = std::filesystem::path(BQ_BINARY_DIR) / "generated";

// A file that is missing or malformed makes `json::parse` throw, so no test goes on with an empty
// document.
json read_json(const std::filesystem::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

// Every object entry of the scene with the path a reference takes to it.
void walk(const json& entries, const std::string& above, std::map<std::string, const json*>& out,
          std::vector<std::string>& names) {
  // `out` keeps pointers into `entries`, so the document must outlive the map and stay unchanged.
  // Two siblings of the same name would share one path and the later would replace the earlier in
  // `out`, while `names` keeps both; that is what lets duplicates be noticed.
  for (auto& e : entries) {
    // Top-level objects have no leading slash: "Body", then "Body/Digestive System", then
    // "Body/Digestive System/Stomach".
    std::string path =
        above.empty() ? e["name"].get<std::string>() : above + "/" + e["name"].get<std::string>();
    out[path] = &e;
    names.push_back(e["name"]);
    if (e.contains("children")) walk(e["children"], path, out, names);
  }
}

// Gives the first component of that type as a pointer into `entry`, or null when there is none, so
// callers must check before they read its fields.
const json* component_of(const json& entry, const std::string& type) {
  if (!entry.contains("components")) return nullptr;
  for (auto& c : entry["components"])
    if (c["type"] == type) return &c;
  return nullptr;
}

// Reads the two generated files once for the whole suite. The tests share these objects and only
// read them, so their order does not matter.
class body_scene_test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scene_ = new json(read_json(generated / "body/body_scene.json"));
    catalogue_ = new json(read_json(generated / "body/body_parts.json"));
    objects_ = new std::map<std::string, const json*>;
    names_ = new std::vector<std::string>;
    // Has to come after the scene is parsed into its final place, as the map points into that
    // document.
    walk((*scene_)["objects"], "", *objects_, *names_);
  }
  static void TearDownTestSuite() {
    // Released in the reverse order of creation, so the map of pointers goes before the scene it
    // points into.
    delete names_;
    delete objects_;
    delete catalogue_;
    delete scene_;
  }
  static const json& materials() { return (*scene_)["materials"]; }
  static const json* object(const std::string& path) {
    auto it = objects_->find(path);
    return it == objects_->end() ? nullptr : it->second;
  }
  // Paths come out in the map's alphabetical order, not in scene order; where scene order counts,
  // `part_paths_in_order` is used instead.
  static std::vector<std::string> paths_where(bool (*test)(const json&)) {
    std::vector<std::string> out;
    for (auto& [path, e] : *objects_)
      if (test(*e)) out.push_back(path);
    return out;
  }
  // Searches by plain name, not by path. A miss is recorded as a test failure, and the static null
  // value gives the returned reference something lasting to refer to.
  static const json& catalogue_part(const std::string& name) {
    for (auto& p : (*catalogue_)["parts"])
      if (p["name"] == name) return p;
    static const json none;
    ADD_FAILURE() << "no catalogue entry for " << name;
    return none;
  }

  static json* scene_;
  static json* catalogue_;
  static std::map<std::string, const json*>* objects_;
  static std::vector<std::string>* names_;
};

json* body_scene_test::scene_ = nullptr;
json* body_scene_test::catalogue_ = nullptr;
std::map<std::string, const json*>* body_scene_test::objects_ = nullptr;
std::vector<std::string>* body_scene_test::names_ = nullptr;

// A part is known by the template it uses and a group by its `childActive` component. Objects that
// are neither, such as the outlines, have no "template" key, and `value` then yields the empty
// default.
bool is_part(const json& e) { return e.value("template", "") == "part"; }
bool is_group(const json& e) { return component_of(e, "childActive") != nullptr; }

// The generated file is pulled into another scene, so a top-level key beyond these three has no
// place in it.
TEST_F(body_scene_test, holds_only_what_an_include_merges) {
  for (auto& [key, value] : scene_->items())
    EXPECT_TRUE(key == "materials" || key == "templates" || key == "objects") << key;
}

// Paths of the selectable parts in scene order, as the scene controller lists them.
void part_paths_in_order(const json& entries, const std::string& above,
                         std::vector<std::string>& out) {
  // Goes depth first in array order and adds a parent before its children. The result is compared
  // with an ordered list, so this order is part of the check.
  for (auto& e : entries) {
    std::string path =
        above.empty() ? e["name"].get<std::string>() : above + "/" + e["name"].get<std::string>();
    if (is_part(e)) out.push_back(path);
    if (e.contains("children")) part_paths_in_order(e["children"], path, out);
  }
}

// The lists are compared as vectors, so a part that is missing, doubled, extra or merely out of
// order fails the test.
TEST_F(body_scene_test, the_controller_template_lists_every_part_once_in_scene_order) {
  ASSERT_TRUE(scene_->contains("templates"));
  const json& t = (*scene_)["templates"]["body parts"];
  const json* controller = component_of(t, "kmain");
  ASSERT_NE(controller, nullptr);
  std::vector<std::string> expected;
  part_paths_in_order((*scene_)["objects"], "", expected);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ((*controller)["fields"]["Brain"].get<std::vector<std::string>>(), expected);
}

TEST_F(body_scene_test, names_are_unique_over_the_whole_file) {
  std::set<std::string> seen;
  // Goes through the list of names and not the map, because the map is keyed by path and would
  // hide two siblings with the same name.
  for (auto& n : *names_) EXPECT_TRUE(seen.insert(n).second) << n;
}

struct looked_up {
  const char* path;  // where the object must be
  bool active;       // as the scene starts
};

// The odd spellings, dots and spaces are part of the names and must match to the letter. They also
// keep names apart: "Male/Reproductive System" and "FeMale/Reproductive System." differ by the dot
// alone.
TEST_F(body_scene_test, every_name_the_code_looks_up_is_where_it_belongs) {
  // The female body and the eight explorer sets start hidden; everything else listed starts
  // active.
  const looked_up wanted[] = {
      {"Body", true},
      {"Male", true},
      {"FeMale", false},
      {"Body/Digestive System", true},
      {"Body/Digestive System/Stomach", true},
      {"Body/Muscle System", true},
      {"Body/Skeletal System", true},
      {"Body/Urinary System", true},
      {"Body/Respiratory System", true},
      {"Body/Circulatory System", true},
      {"Body/Nervous System", true},
      {"Male/Reproductive System", true},
      {"Male/Urinary System .", true},
      {"FeMale/Reproductive System.", true},
      {"FeMale/Breast", true},
      {"FeMale/Urinary System.", true},
      {"FeMale/Female Muslce_Ok", true},
      {"G_isolet", true},
      {"G_isolet (1)", true},
      {"transform_skeletontarget", true},
      {"Stomach_", false},
      {"Stomach cut", false},
      {"Colon", false},
      {"Pencrease", false},
      {"Villi", false},
      {"Liver Cut", false},
      {"TEETH_CUT", false},
      {"Vertebrae", false},
  };
  for (auto& w : wanted) {
    const json* e = object(w.path);
    ASSERT_NE(e, nullptr) << w.path;
    // An object without an "active" key counts as active, so only hidden ones need to say so.
    EXPECT_EQ(e->value("active", true), w.active) << w.path;
  }
  // The brain parts the brain views look for.
  std::set<std::string> names(names_->begin(), names_->end());
  // These are checked by name alone, wherever in the tree they sit.
  for (const char* n : {"Leftbrain", "Rightbrain", "Left cerebellum"})
    EXPECT_TRUE(names.count(n)) << n;
}

// One name ties a part together: the object, its mesh node and its normal material all carry it,
// and the see-through material adds " Xray". Renaming one of them alone breaks the match.
TEST_F(body_scene_test, every_part_has_two_materials_its_group_a_view_and_a_description) {
  auto parts = paths_where(is_part);
  ASSERT_FALSE(parts.empty());
  for (auto& path : parts) {
    SCOPED_TRACE(path);
    const json& e = *object(path);
    std::string name = e["name"];
    EXPECT_EQ(e["mesh"]["node"], name);
    EXPECT_EQ(e["material"], name);
    ASSERT_TRUE(materials().contains(name));
    ASSERT_TRUE(materials().contains(name + " Xray"));
    EXPECT_EQ(materials()[name + " Xray"]["shader"], "faded");
    // The fourth colour value is the opacity; at 1 the faded look would not let anything show
    // through.
    EXPECT_LT(materials()[name + " Xray"]["color"][3].get<float>(), 1.0f);
    const json* know = component_of(e, "knowobjects");
    ASSERT_NE(know, nullptr);
    // The order counts: the normal look is at index 0 and the faded one at index 1, which is how
    // the load test further down reads them.
    EXPECT_EQ((*know)["fields"]["materials"], json::array({name, name + " Xray"}));
    ASSERT_EQ((*know)["fields"]["objectinfo"].size(), 1u);
    EXPECT_FALSE((*know)["fields"]["objectinfo"][0].get<std::string>().empty());
    // The group a part names is the object it sits in.
    EXPECT_EQ((*know)["fields"]["parentobject"], path.substr(0, path.rfind('/')));
    EXPECT_TRUE(is_group(*object(path.substr(0, path.rfind('/')))));
    EXPECT_NE(component_of(e, "SmoothOrbitViewchanger"), nullptr);
  }
}

// Where a view changer's camera ends up looking: its pivot (the changer's
// object) moved along the rig's right and up axes by the pan.
vec3 looked_at(vec3 pivot, const json& fields) {
  // The camera's distance plays no part, as it moves the camera along its line of sight and not
  // the point it looks at. Without rotation, a pivot at (0, 1, 0) and a pan of (0.1, 0.2) give
  // (0.1, 1.2, 0).
  auto r = fields["CamRotation"];
  quat q = quat::euler(r[0].get<float>(), r[1].get<float>(), r[2].get<float>());
  vec2 pan{fields["CamPanValues"][0].get<float>(), fields["CamPanValues"][1].get<float>()};
  return pivot + q * vec3{1, 0, 0} * pan.x + q * vec3{0, 1, 0} * pan.y;
}

// A close-up is good when the point it looks at lies inside the part's bounds from the catalogue.
// Both are in the coordinates of the whole scene, which is why positions are summed from the root.
TEST_F(body_scene_test, close_up_views_frame_their_part) {
  // Sum the local positions down each path to find where a part's changer sits.
  auto position_of = [&](const std::string& path) {
    vec3 p;
    // Takes ever longer prefixes of the path: for "Body/X/Y" these are "Body", "Body/X" and
    // "Body/X/Y". The last search finds no slash, so the whole path is used and the loop ends.
    // Only positions are added, so the sum is right only while no object above a part is turned or
    // scaled.
    for (size_t at = 0; at != std::string::npos;) {
      size_t next = path.find('/', at);
      const json* e = object(path.substr(0, next));
      if (e->contains("position")) {
        auto& v = (*e)["position"];
        p += vec3{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
      }
      at = next == std::string::npos ? next : next + 1;
    }
    return p;
  };
  // `expected` holds the parts the catalogue gives a collider, `checked` those whose view was
  // examined. Comparing them at the end catches a part without a close-up as well as a close-up on
  // a part that takes no taps.
  std::set<std::string> checked, expected;
  for (auto& p : (*catalogue_)["parts"])
    if (p["collider"].get<bool>()) expected.insert(p["name"]);
  for (auto& [path, e] : *objects_) {
    const json* view = component_of(*e, "SmoothOrbitViewchanger");
    // Groups have views too, but these frame many parts and have no single entry in the
    // catalogue's parts; objects without a mesh have no bounds to compare with.
    if (!view || is_group(*e) || !e->contains("mesh")) continue;
    SCOPED_TRACE(path);
    const json& f = (*view)["fields"];
    EXPECT_GT(f["CamDistance"].get<float>(), 0.0f);
    ASSERT_EQ(f["CamRotation"].size(), 3u);
    ASSERT_EQ(f["CamPanValues"].size(), 2u);
    vec3 seen = looked_at(position_of(path), f);
    const json& bounds = catalogue_part((*e)["name"])["bounds"];
    // The margin of 0.001 absorbs the rounding of the summed positions and the rotated pan, so a
    // point right on the edge of a flat part still passes.
    for (int a = 0; a < 3; ++a) {
      EXPECT_GE(seen[a], bounds["min"][a].get<float>() - 1e-3f) << "axis " << a;
      EXPECT_LE(seen[a], bounds["max"][a].get<float>() + 1e-3f) << "axis " << a;
    }
    checked.insert((*e)["name"]);
  }
  EXPECT_EQ(checked, expected) << "every part that takes taps has a close-up";
}

// A group lists the parts beneath it and those of the groups the catalogue says
// are listed in it, each once.
TEST_F(body_scene_test, groups_list_every_part_beneath_them_once) {
  auto groups = paths_where(is_group);
  ASSERT_FALSE(groups.empty());
  // For a top-level path without a slash, `rfind` gives npos and adding 1 wraps to 0, so the whole
  // path is returned.
  auto name_of = [](const std::string& path) { return path.substr(path.rfind('/') + 1); };
  std::map<std::string, std::string> path_of;  // names are unique
  for (auto& g : groups) path_of[name_of(g)] = g;
  std::map<std::string, std::vector<std::string>> listed_in;  // group name: paths listed in it
  // Turns the catalogue's "listed in" names into scene paths. `at` throws when the catalogue names
  // a group the scene does not hold, instead of quietly adding an empty path.
  for (auto& c : (*catalogue_)["groups"])
    if (!c["listed_in"].get<std::string>().empty())
      listed_in[c["listed_in"]].push_back(path_of.at(c["name"]));
  // The muscle layer finds the male muscles through the shared muscle group.
  EXPECT_FALSE(listed_in["Muscle System"].empty());
  for (auto& g : groups) {
    SCOPED_TRACE(g);
    std::set<std::string> listed;
    for (auto& m : (*component_of(*object(g), "childActive"))["fields"]["Childstagenode"]) {
      std::string path = m;
      EXPECT_TRUE(listed.insert(path).second) << path << " listed twice";
      ASSERT_NE(object(path), nullptr) << path;
      EXPECT_TRUE(is_part(*object(path))) << path;
    }
    // Worked out afresh from the paths: the parts below this group at any depth, plus those below
    // each group listed in it. The set drops repeats, so doubles in the scene's own list are
    // caught by the insert above.
    std::set<std::string> beneath;
    std::vector<std::string> under{g};
    for (auto& other : listed_in[name_of(g)]) under.push_back(other);
    // `rfind` with position 0 tests only the start of the path. The added slash keeps a group from
    // claiming a neighbour whose name merely begins the same way, as "Male/Arm" would with
    // "Male/Arms/Hand".
    for (auto& p : paths_where(is_part))
      for (auto& u : under)
        if (p.rfind(u + "/", 0) == 0) beneath.insert(p);
    EXPECT_EQ(listed, beneath);
    EXPECT_NE(component_of(*object(g), "SmoothOrbitViewchanger"), nullptr);
  }
}

// Without the part template and without components an outline has no collider or view changer of
// its own, so it is only drawn.
TEST_F(body_scene_test, outlines_are_plain_see_through_meshes) {
  for (const char* path : {"Male/Male body outline", "FeMale/Female body outline"}) {
    const json* e = object(path);
    ASSERT_NE(e, nullptr) << path;
    EXPECT_FALSE(e->contains("template")) << path;
    EXPECT_FALSE(e->contains("components")) << path;
    EXPECT_EQ(materials()[(*e)["material"].get<std::string>()]["shader"], "faded") << path;
  }
  EXPECT_EQ(materials()["Select_material"]["shader"], "selection");
  EXPECT_TRUE(materials().contains("hide_material"));
}

// Four tints that are children of "Male" must start hidden, carry no behaviour and stay within the
// common box of the four brain parts, so that showing one colours the brain in place.
TEST_F(body_scene_test, brain_views_lie_hidden_over_the_male_brain_and_take_no_taps) {
  // The brain's box, grown by a few millimetres for the tints laid over it.
  const float over = 0.005f;
  // Starting from plus and minus infinity lets the first part's bounds replace both corners, after
  // which the box can only grow.
  vec3 lo{INFINITY, INFINITY, INFINITY}, hi = -lo;
  for (const char* part : {"Leftbrain", "Rightbrain", "Left cerebellum", "Right cerebellum"}) {
    const json& b = catalogue_part(part)["bounds"];
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], b["min"][k].get<float>() - over);
      hi[k] = std::max(hi[k], b["max"][k].get<float>() + over);
    }
  }
  for (const char* name :
       {"Brain_color", "GameBrain_color", "Brainmulty_color", "GameBrainmulty_color"}) {
    SCOPED_TRACE(name);
    const json* e = object(std::string("Male/") + name);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->value("active", true), false);
    // Seeded with the view itself, since `walk` adds only what lies below it. This way a view
    // without children is still checked.
    std::map<std::string, const json*> entries{{name, e}};
    std::vector<std::string> names{name};
    // Kept while the entries point into it.
    const json children = e->value("children", json::array());
    walk(children, name, entries, names);
    for (auto& [path, entry] : entries) {
      EXPECT_FALSE(entry->contains("template")) << path;
      EXPECT_FALSE(entry->contains("components")) << path;
    }
    for (auto& shown : names) {
      const json& b = catalogue_part(shown)["bounds"];
      for (int k = 0; k < 3; ++k) {
        EXPECT_GE(b["min"][k].get<float>(), lo[k]) << shown << " axis " << k;
        EXPECT_LE(b["max"][k].get<float>(), hi[k]) << shown << " axis " << k;
      }
    }
  }
}

// Ties a set to its pair of classes. `at_least` is a lower bound, so a set may gain parts without
// a change here.
struct explorer_case {
  const char* set;
  const char* holder;  // the class on the set's object
  const char* item;    // the class on each of its parts
  size_t at_least;     // parts
};

// The holder's member list is compared with the set's children in their order, so each child must
// be listed exactly once and nothing from elsewhere may be.
TEST_F(body_scene_test, each_set_carries_its_explorer_over_all_its_parts) {
  const explorer_case cases[] = {
      {"Stomach_", "cavitiman", "cavityclick", 4},
      {"Stomach cut", "cavitiman", "cavityclick", 4},
      {"Colon", "cavitiman", "cavityclick", 4},
      {"Pencrease", "cavitiman", "cavityclick", 4},
      {"Villi", "cavitiman", "cavityclick", 4},
      {"Liver Cut", "cavitiman", "cavityclick", 4},
      {"TEETH_CUT", "script_teeth_cutmain", "teethclick", 32},
      {"Vertebrae", "scriptVertibraMain", "Script_qVertibraiclick", 5},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.set);
    const json* set = object(c.set);
    ASSERT_NE(set, nullptr);
    const json* holder = component_of(*set, c.holder);
    ASSERT_NE(holder, nullptr);
    json members = json::array();
    // Only direct children count as members, and each of them must carry the item class; a helper
    // object placed straight under a set would fail here.
    for (auto& child : (*set)["children"]) {
      std::string path = std::string(c.set) + "/" + child["name"].get<std::string>();
      members.push_back(path);
      const json* item = component_of(child, c.item);
      ASSERT_NE(item, nullptr) << path;
      EXPECT_FALSE((*item)["fields"]["Info"].get<std::string>().empty()) << path;
      EXPECT_EQ((*item)["fields"]["select_m"], "Select_material") << path;
      EXPECT_NE(component_of(child, "mesh_collider"), nullptr) << path;
      EXPECT_NE(component_of(child, "SmoothOrbitViewchanger"), nullptr) << path;
      EXPECT_TRUE(materials().contains(child["material"].get<std::string>())) << path;
      // Parts of a region set each keep their own look, so `ma1` must name the material the part
      // is drawn with. Teeth and vertebrae share one material instead, which bears the name of the
      // set.
      if (std::string(c.item) == "cavityclick")
        EXPECT_EQ((*item)["fields"]["ma1"], child["material"]) << path;
      else
        EXPECT_EQ(child["material"], c.set) << "a set of one look";
    }
    EXPECT_GE(members.size(), c.at_least);
    EXPECT_EQ((*holder)["fields"]["mainvarti"], members);
  }
}

// Stand-ins with the fields the body scene sets, typed as the classes declare
// them, so that the loader checks every value and reference even before those
// classes are written.
struct view_fields {
  vec3 CamRotation;
  float CamDistance = 0;
  vec2 CamPanValues;
};
// A template because each class has a builder of its own type, though the inherited fields are the
// same.
template <class T>
void describe_view(class_builder<T>& b) {
  BQ_FIELD(b, CamRotation);
  BQ_FIELD(b, CamDistance);
  BQ_FIELD(b, CamPanValues);
}

// The name in BQ_COMPONENT is the one the scene file uses as a component's "type"; the C++ name is
// free. Renaming the class is harmless, while changing the macro's argument makes the scene's type
// unknown.
class part_stand_in : public component {
  BQ_COMPONENT(knowobjects)
 public:
  std::vector<std::string> objectinfo;
  std::vector<std::shared_ptr<material>> materials;
  // `parentobject` is set by the body scene for each part, while `dr_game` comes from the part
  // template of the model scene, so the two together show that both sources reach one component.
  ref<scene_object> parentobject, dr_game;
  static void describe(class_builder<part_stand_in>& b) {
    BQ_FIELD(b, objectinfo);
    BQ_FIELD(b, materials);
    BQ_FIELD(b, parentobject);
    BQ_FIELD(b, dr_game);
  }
};
class view_stand_in : public component, public view_fields {
  BQ_COMPONENT(SmoothOrbitViewchanger)
 public:
  static void describe(class_builder<view_stand_in>& b) { describe_view(b); }
};
class whole_view_stand_in : public component, public view_fields {
  BQ_COMPONENT(SmoothOrbitViewchanger12)
 public:
  static void describe(class_builder<whole_view_stand_in>& b) { describe_view(b); }
};
class group_stand_in : public component {
  BQ_COMPONENT(childActive)
 public:
  std::vector<ref<scene_object>> Childstagenode;
  static void describe(class_builder<group_stand_in>& b) { BQ_FIELD(b, Childstagenode); }
};
// The three set holders: the parts, and the one look of teeth and vertebrae.
class region_stand_in : public component {
  BQ_COMPONENT(cavitiman)
 public:
  std::vector<ref<scene_object>> mainvarti;
  static void describe(class_builder<region_stand_in>& b) { BQ_FIELD(b, mainvarti); }
};
class teeth_stand_in : public component {
  BQ_COMPONENT(script_teeth_cutmain)
 public:
  std::shared_ptr<material> teathcut;
  std::vector<ref<scene_object>> mainvarti;
  static void describe(class_builder<teeth_stand_in>& b) {
    BQ_FIELD(b, teathcut);
    BQ_FIELD(b, mainvarti);
  }
};
class vertebrae_stand_in : public component {
  BQ_COMPONENT(scriptVertibraMain)
 public:
  std::shared_ptr<material> sobj;
  std::vector<ref<scene_object>> mainvarti;
  static void describe(class_builder<vertebrae_stand_in>& b) {
    BQ_FIELD(b, sobj);
    BQ_FIELD(b, mainvarti);
  }
};
// `Vertibrak` leads back to the set the part belongs to, while `canvasG` and `dr_CameraSystem`
// reach objects of the including model scene. Those resolve only once both scenes are joined.
class region_part_stand_in : public component {
  BQ_COMPONENT(cavityclick)
 public:
  std::string Info;
  ref<scene_object> Vertibrak, canvasG, dr_CameraSystem;
  std::shared_ptr<material> ma1, select_m;
  static void describe(class_builder<region_part_stand_in>& b) {
    BQ_FIELD(b, Info);
    BQ_FIELD(b, Vertibrak);
    BQ_FIELD(b, canvasG);
    BQ_FIELD(b, dr_CameraSystem);
    BQ_FIELD(b, ma1);
    BQ_FIELD(b, select_m);
  }
};
class tooth_stand_in : public component {
  BQ_COMPONENT(teethclick)
 public:
  std::string Info;
  std::shared_ptr<material> select_m;
  static void describe(class_builder<tooth_stand_in>& b) {
    BQ_FIELD(b, Info);
    BQ_FIELD(b, select_m);
  }
};
class vertebra_stand_in : public component {
  BQ_COMPONENT(Script_qVertibraiclick)
 public:
  std::string Info;
  ref<scene_object> Vertibrak, dr_CameraSystem;
  std::shared_ptr<material> select_m;
  static void describe(class_builder<vertebra_stand_in>& b) {
    BQ_FIELD(b, Info);
    BQ_FIELD(b, Vertibrak);
    BQ_FIELD(b, dr_CameraSystem);
    BQ_FIELD(b, select_m);
  }
};

// A model scene reduced to what the body scene refers to: the central objects
// and the part template, with the body pulled in as the app's scene does.
const char* const model_scene = R"({
  "templates": {"part": {"components": [
    {"type": "mesh_collider"}, {"type": "knowobjects", "fields": {"dr_game": "Game"}}]}},
  "objects": [{"name": "Game"}, {"name": "CameraSystem"}, {"name": "Canvas"},
              {"include": "body/body_scene.json"}]})";

// The scene text is handed over directly; `model.json` is never written and only gives the text a
// path. The included body scene is found through the `generated` folder passed as a place to look.
load_result load_model(const class_registry& classes) {
  test::temp_folder dir;
  return load_scene_text(model_scene, dir / "model.json", classes, {{}, {generated}});
}

TEST(body_scene_load, resolves_every_reference_and_mesh) {
  class_registry classes;
  register_platform_classes(classes);
  classes.add<body_stature>();
  classes.add<part_stand_in>();
  classes.add<view_stand_in>();
  classes.add<whole_view_stand_in>();
  classes.add<group_stand_in>();
  classes.add<region_stand_in>();
  classes.add<teeth_stand_in>();
  classes.add<vertebrae_stand_in>();
  classes.add<region_part_stand_in>();
  classes.add<tooth_stand_in>();
  classes.add<vertebra_stand_in>();
  load_result r = load_model(classes);
  ASSERT_TRUE(r.ok()) << r.errors[0].to_string();
  // Only a reference into the result, so `r` has to live until the last check.
  scene& s = *r.scene;

  // The layers find groups by name among active objects: the female ones wait for her body.
  EXPECT_NE(s.find("Reproductive System"), nullptr);
  EXPECT_EQ(s.find("Reproductive System."), nullptr);
  EXPECT_EQ(s.find("Female Muslce_Ok"), nullptr);
  // `find` passes over objects that are hidden, including those below a hidden parent, while
  // `find_any` reaches them. Switching on "FeMale" alone is therefore enough to make her groups
  // visible to `find`.
  s.find_any("FeMale")->set_active(true);
  EXPECT_NE(s.find("Reproductive System."), nullptr);
  EXPECT_NE(s.find("Breast"), nullptr);

  for (auto* group : s.components_of<group_stand_in>()) {
    SCOPED_TRACE(group->object().name);
    for (auto& member : group->Childstagenode) {
      ASSERT_TRUE(member);
      auto* part = member->get_component<part_stand_in>();
      // Asserted, as the lines below read through `part`; a group member without this component
      // would end the test in a crash instead of a message naming it.
      ASSERT_NE(part, nullptr) << member->name;
      // The part names its own group, and its renderer shows its normal look.
      EXPECT_EQ(part->parentobject.get(), member->parent()) << member->name;
      auto* renderer = member->get_component<mesh_renderer>();
      ASSERT_NE(renderer, nullptr);
      ASSERT_NE(renderer->mesh.get(), nullptr) << member->name;
      // Compares pointers: the renderer must show the very material object the part lists first,
      // not another with equal values.
      EXPECT_EQ(renderer->shared_material(), part->materials.at(0)) << member->name;
      EXPECT_EQ(part->materials.at(1)->shader, shader_kind::faded) << member->name;
      EXPECT_NE(member->get_component<mesh_collider>(), nullptr) << member->name;
      EXPECT_EQ(part->dr_game.get(), s.find("Game"));
    }
  }
  for (auto* region : s.components_of<region_stand_in>())
    for (auto& part : region->mainvarti) {
      ASSERT_TRUE(part);
      auto* click = part->get_component<region_part_stand_in>();
      ASSERT_NE(click, nullptr) << part->name;
      // A region part must point back to the set that lists it, so a part listed by the wrong set
      // is found here.
      EXPECT_EQ(click->Vertibrak.get(), &region->object());
      EXPECT_EQ(click->select_m->shader, shader_kind::selection);
      EXPECT_EQ(click->canvasG.get(), s.find("Canvas"));
    }
  // The set starts hidden, so `find` would not return it.
  auto* teeth = s.find_any("TEETH_CUT")->get_component<teeth_stand_in>();
  ASSERT_NE(teeth, nullptr);
  // Teeth have one look, held by the set: each tooth's renderer must share that same material
  // object.
  for (auto& tooth : teeth->mainvarti)
    EXPECT_EQ(tooth->get_component<mesh_renderer>()->shared_material(), teeth->teathcut);
}

// Once every class the body scene names is written and registered, the
// app's own catalogue loads it with no help.
TEST(body_scene_load, loads_with_the_apps_classes) {
  class_registry classes;
  register_all_components(classes);
  std::vector<std::string> missing;
  for (const char* c : {"knowobjects", "SmoothOrbitViewchanger", "SmoothOrbitViewchanger12",
                        "childActive", "cavitiman", "cavityclick", "script_teeth_cutmain",
                        "teethclick", "scriptVertibraMain", "Script_qVertibraiclick"})
    if (!classes.find(c)) missing.push_back(c);
  // Skipping keeps a class that is not registered from showing up as a broken scene, and the
  // message lists which ones are absent. Once all are there, any load error fails the test.
  if (!missing.empty()) GTEST_SKIP() << "not registered yet: " << nlohmann::json(missing).dump();
  load_result r = load_model(classes);
  EXPECT_TRUE(r.ok()) << r.errors[0].to_string();
}

// The height from the lowest to the highest point of an object's mesh as drawn.
float drawn_height(const scene_object& o) {
  // The object must have a renderer with a mesh. Points are taken through the object's transform
  // before their y is read, so scaling on the object or above it counts in the height.
  const mesh& m = *o.get_component<mesh_renderer>()->mesh;
  // `lowest()` is the most negative float; `min()` would be the smallest positive one and give a
  // wrong top for a mesh lying wholly below zero.
  float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
  for (vec3 p : m.positions) {
    float y = o.transform().transform_point(p).y;
    lo = std::min(lo, y);
    hi = std::max(hi, y);
  }
  return hi - lo;
}

// The two bodies share their skeleton and organs, yet each stands at its own
// height, and the whole-body view's pivot stays at the body's centre.
TEST(body_scene_load, each_body_stands_at_its_own_height) {
  class_registry classes;
  register_all_components(classes);
  load_result r = load_model(classes);
  ASSERT_TRUE(r.ok()) << r.errors[0].to_string();
  json views = read_json(generated / "body/body_parts.json")["views"];
  engine e;
  // The scene moves into the engine, so from here on it is reached through `e` and no longer
  // through `r`.
  e.set_scene(std::move(r.scene));
  scene& s = e.scene();
  scene_object& male = *s.find_any("Male");
  scene_object& female = *s.find_any("FeMale");
  const scene_object& stomach = *s.find_any("Stomach");
  // Kept as a value, not a reference, so that the later comparisons show whether the pivot moved.
  const vec3 centre = s.find_any("transform_skeletontarget")->transform().position();
  // A frame has to run after the scene is set and after each switch of bodies, as the heights take
  // effect only when the scene updates.
  test::run_frames(e, 1);
  const vec3 male_stomach = stomach.transform().position();
  // Measured while she is still hidden and before her height is applied, which gives the size her
  // mesh was built at.
  const float female_built = drawn_height(*s.find_any("Female body outline"));
  EXPECT_NEAR(drawn_height(*s.find_any("Male body outline")), views["male"]["stature"], 0.01);

  male.set_active(false);
  female.set_active(true);
  test::run_frames(e, 1);
  const float female_height = drawn_height(*s.find_any("Female body outline"));
  EXPECT_NEAR(female_height, views["female"]["stature"], 0.01);
  // How much her body is resized from its built size. With a factor of 0.9, a stomach point 0.2
  // above the centre would have to end 0.18 above it.
  const float scale = female_height / female_built;
  // A shared part comes nearer the centre by her scale, so it stays inside her skin.
  for (int a = 0; a < 3; ++a)
    EXPECT_NEAR(stomach.transform().position()[a] - centre[a],
                (male_stomach[a] - centre[a]) * scale, 0.002)
        << a;
  // Exact equality is meant: resizing happens about this point, so it must not shift at all.
  EXPECT_EQ(s.find_any("transform_skeletontarget")->transform().position(), centre);

  female.set_active(false);
  male.set_active(true);
  test::run_frames(e, 1);
  // Switching back must restore the exact position. A scale applied on top of the previous one,
  // rather than from the built state, would leave a small drift here.
  EXPECT_EQ(stomach.transform().position(), male_stomach);
  EXPECT_NEAR(drawn_height(*s.find_any("Male body outline")), views["male"]["stature"], 0.01);
}

}  // namespace
}  // namespace bq

// Checks the body model the build generated, as the viewer will load it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/content/gltf_file.h"
#include "platform/scene/scene.h"
#include "tests/services/temp_folder.h"

namespace bq {
namespace {

const std::filesystem::path generated = std::filesystem::path(BQ_BINARY_DIR) / "generated/body";
const std::filesystem::path generator =
    std::filesystem::path(BQ_BINARY_DIR) / "tools/body/bq_body_generator";
const std::filesystem::path plan = std::filesystem::path(BQ_SOURCE_DIR) / "content/body/body.json";

// A missing or malformed catalogue makes parse throw, so the suite fails in its setup rather than
// running on empty data.
nlohmann::json read_catalogue() {
  std::ifstream in(generated / "body_parts.json");
  return nlohmann::json::parse(in);
}

// Loads the catalogue and the glTF file once for the whole suite, since the tests only read them.
// The catalogue says what each part should be and the glTF file holds what was built; most tests
// compare the two.
class body_model_test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Parentheses matter here: with braces, nlohmann::json may take the parsed document as the
    // single element of a new array.
    catalogue_ = new nlohmann::json(read_catalogue());
    std::string error;
    // release() hands the file over to the raw static pointer, so TearDownTestSuite has to delete
    // it. A failed open leaves the pointer null, which the next line catches.
    gltf_ = gltf_file::open(generated / "body.gltf", "body.gltf", error).release();
    ASSERT_NE(gltf_, nullptr) << error;
  }
  static void TearDownTestSuite() {
    delete gltf_;
    delete catalogue_;
  }
  static const nlohmann::json& parts() { return (*catalogue_)["parts"]; }

  static nlohmann::json* catalogue_;
  static gltf_file* gltf_;
};

nlohmann::json* body_model_test::catalogue_ = nullptr;
gltf_file* body_model_test::gltf_ = nullptr;

// Whether a part shows with the body of that sex: sets are shown apart.
bool shown_with(const nlohmann::json& part, const std::string& view) {
  // A part with sex "both" and an empty set counts for the male and the female view alike; a part
  // with sex "male" counts only for "male". A part that belongs to a set counts for neither,
  // whatever its sex.
  return part["set"] == "" && (part["sex"] == "both" || part["sex"] == view);
}

TEST_F(body_model_test, every_part_is_a_named_mesh_node_with_what_it_needs) {
  scene s;
  resolve_context ctx(s, generated);
  ASSERT_FALSE(parts().empty());
  for (auto& p : parts()) {
    std::string name = p["name"];
    SCOPED_TRACE(name);
    int node = gltf_->find_node(p["node"].get<std::string>());
    ASSERT_GE(node, 0);
    auto m = gltf_->node_mesh(node, ctx);
    ASSERT_NE(m, nullptr);
    // Three indices make one triangle, so a mesh with 36 indices must be listed with 12 triangles.
    EXPECT_EQ(m->indices.size() / 3, p["triangles"].get<size_t>());
    EXPECT_EQ(m->normals.size(), m->positions.size());
    for (const char* which : {"normal", "xray"}) {
      auto& c = p["colors"][which];
      ASSERT_EQ(c.size(), 4u) << which;
    }
    // The fourth colour component may be equal in both modes but not higher in the x-ray one; the
    // small margin absorbs float rounding. The next check still requires the two colours to differ
    // somewhere.
    EXPECT_LT(p["colors"]["xray"][3].get<float>(), p["colors"]["normal"][3].get<float>() + 1e-6f);
    EXPECT_NE(p["colors"]["xray"], p["colors"]["normal"]);
    EXPECT_GT(p["view"]["orthographic_size"].get<float>(), 0.0f);
    ASSERT_EQ(p["view"]["rotation"].size(), 3u);
    ASSERT_EQ(p["view"]["pan"].size(), 3u);
    // The close-up looks at the part: its pan point lies within the part's bounds.
    for (int a = 0; a < 3; ++a) {
      // The margin of 1e-4 allows for rounding in the written numbers, which matters for a part
      // that is flat along an axis, where min and max coincide.
      EXPECT_GE(p["view"]["pan"][a].get<float>(), p["bounds"]["min"][a].get<float>() - 1e-4f);
      EXPECT_LE(p["view"]["pan"][a].get<float>(), p["bounds"]["max"][a].get<float>() + 1e-4f);
    }
  }
  // gtest evaluates the streamed message only when the check fails, so reports()[0] is read only
  // if there is a report.
  EXPECT_TRUE(ctx.reports().empty()) << ctx.reports()[0].to_string();
}

TEST_F(body_model_test, names_are_unique_across_parts_groups_and_roots) {
  // One set is shared by all three loops, so a part named like a group or a root fails just as two
  // parts of the same name do. Other tests here find nodes and objects by name alone, which needs
  // this uniqueness.
  std::set<std::string> names;
  for (auto& [sex, root] : (*catalogue_)["roots"].items())
    EXPECT_TRUE(names.insert(root).second) << root;
  for (auto& g : (*catalogue_)["groups"]) EXPECT_TRUE(names.insert(g["name"]).second) << g["name"];
  for (auto& p : parts()) EXPECT_TRUE(names.insert(p["name"]).second) << p["name"];
}

TEST_F(body_model_test, descriptions_run_two_to_four_sentences) {
  for (auto& p : parts()) {
    std::string d = p["description"];
    int sentences = 0;
    // An end mark counts only at the end of the text or before a space, so "It is 1.5 cm wide. It
    // bends." gives 2: the dot in 1.5 is followed by a digit. An abbreviation followed by a space
    // would count as a sentence end.
    for (size_t i = 0; i < d.size(); ++i)
      if ((d[i] == '.' || d[i] == '!' || d[i] == '?') && (i + 1 == d.size() || d[i + 1] == ' '))
        ++sentences;
    EXPECT_GE(sentences, 2) << p["name"];
    EXPECT_LE(sentences, 4) << p["name"];
    EXPECT_EQ(d.find('{'), std::string::npos) << p["name"] << ": a placeholder was left in";
  }
}

TEST_F(body_model_test, names_the_viewer_looks_up_are_there) {
  // The lookup takes exact spellings. "Urinary System ." and "Urinary System." differ only by a
  // space and are two separate entries, so neither may be tidied into the other.
  std::vector<std::string> wanted{"Body",
                                  "Male",
                                  "FeMale",
                                  "Leftbrain",
                                  "Rightbrain",
                                  "Left cerebellum",
                                  "Right cerebellum",
                                  "Skull",
                                  "Mandible",
                                  "Sacrum",
                                  "Coccyx",
                                  "Sternum",
                                  "Urinary System .",
                                  "Urinary System.",
                                  "Digestive System"};
  for (int i = 1; i <= 7; ++i) wanted.push_back("C" + std::to_string(i));
  for (int i = 1; i <= 12; ++i) wanted.push_back("T" + std::to_string(i));
  for (int i = 1; i <= 5; ++i) wanted.push_back("L" + std::to_string(i));
  for (int i = 1; i <= 12; ++i)
    for (const char* side : {"Left", "Right"})
      wanted.push_back(std::string(side) + " rib " + std::to_string(i));
  for (const char* organ :
       {"Oesophagus",       "Stomach",       "Liver",           "Gallbladder",
        "Pancreas",         "Duodenum",      "Jejunum",         "Ileum",
        "Caecum",           "Appendix",      "Ascending colon", "Transverse colon",
        "Descending colon", "Sigmoid colon", "Rectum",          "Heart",
        "Left lung",        "Right lung",    "Left kidney",     "Right kidney",
        "Urinary bladder"})
    wanted.push_back(organ);
  // EXPECT rather than ASSERT, so one run reports every missing name.
  for (auto& name : wanted) EXPECT_GE(gltf_->find_node(name), 0) << name;
}

TEST_F(body_model_test, sex_roots_hold_only_their_own_parts) {
  // Instantiated as the viewer does, every part sits below the root of its sex,
  // and a set's parts below the set.
  scene s;
  resolve_context ctx(s, generated);
  scene_object& holder = s.create("Model");
  gltf_->instantiate(holder, ctx);
  // roots and sexes are paired by index: a part with sex "female" stops the search below at 2 and
  // is expected under "FeMale". Keep both arrays in the same order.
  const char* roots[] = {"Body", "Male", "FeMale"};
  const char* sexes[] = {"both", "male", "female"};
  for (auto& p : parts()) {
    scene_object* part = s.find_any(p["name"].get<std::string>());
    ASSERT_NE(part, nullptr) << p["name"];
    // Climbs until the parent is the topmost object, so t ends on the direct child of "Model" that
    // contains the part. For Model > Body > group > part it stops at Body. A set hangs directly
    // below "Model" too, which is why its name can be expected in place of a root's.
    const transform* t = &part->transform();
    while (t->parent() && t->parent()->parent()) t = t->parent();
    int expected = 0;
    while (p["sex"] != sexes[expected]) ++expected;
    EXPECT_EQ(t->object().name, p["set"] == "" ? roots[expected] : p["set"].get<std::string>())
        << p["name"];
  }
}

TEST_F(body_model_test, see_through_layers_let_taps_through_and_everything_else_takes_them) {
  int outlines = 0;
  for (auto& p : parts()) {
    // The skin outlines and the brain views' tints lie over parts the user taps.
    bool outline = p["system"] == "Body Outline";
    bool see_through = outline || p["system"] == "Brain Views";
    outlines += outline;
    // The collider flag must match in both directions: a see-through part with a collider would
    // catch taps meant for what lies beneath, and a solid part without one could not be tapped.
    EXPECT_EQ(p["collider"].get<bool>(), !see_through) << p["name"];
    if (see_through) {
      EXPECT_LT(p["colors"]["normal"][3].get<float>(), 0.5f) << p["name"];
    }
  }
  EXPECT_EQ(outlines, 2);
}

TEST_F(body_model_test, each_view_stays_within_the_triangle_budget) {
  scene s;
  resolve_context ctx(s, generated);
  for (const char* view : {"male", "female"}) {
    // Parts of sex "both" are added in both views, so each view is measured as it is shown, not as
    // a share of the whole file. The sum comes from the loaded meshes and must also equal the
    // total the catalogue states.
    size_t triangles = 0;
    for (auto& p : parts())
      if (shown_with(p, view))
        triangles +=
            gltf_->node_mesh(gltf_->find_node(p["node"].get<std::string>()), ctx)->indices.size() /
            3;
    EXPECT_LE(triangles, 1'000'000u) << view;
    EXPECT_EQ((*catalogue_)["views"][view]["triangles"].get<size_t>(), triangles) << view;
  }
}

TEST_F(body_model_test, loaded_faces_agree_with_their_normals) {
  // The engine mirrors z on import; the written winding must survive that.
  scene s;
  resolve_context ctx(s, generated);
  for (auto& p : parts()) {
    auto m = gltf_->node_mesh(gltf_->find_node(p["node"].get<std::string>()), ctx);
    size_t agree = 0, total = 0;
    for (size_t t = 0; t + 2 < m->indices.size(); t += 3) {
      uint32_t a = m->indices[t], b = m->indices[t + 1], c = m->indices[t + 2];
      vec3 face = cross(m->positions[b] - m->positions[a], m->positions[c] - m->positions[a]);
      // Slivers with almost no area have no dependable face direction, so they are left out of
      // both counts.
      if (face.sqr_length() < 1e-16f) continue;
      ++total;
      agree += dot(face, m->normals[a] + m->normals[b] + m->normals[c]) > 0;
    }
    // Up to one percent of the faces may disagree. The comparison is strict, so a mesh with no
    // usable triangles fails as well, because 0 is not greater than 0.
    EXPECT_GT(float(agree), 0.99f * float(total)) << p["name"];
  }
}

std::string bytes_of(const std::filesystem::path& f) { return test::read_text(f); }

TEST(body_generator, two_runs_write_identical_files) {
  test::temp_folder first, second;
  for (auto* dir : {&first, &second}) {
    std::string command = "\"" + generator.string() + "\" \"" + plan.string() + "\" \"" +
                          dir->path().string() + "\" 2 > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  // The whole listing is compared, so an extra output file fails the test just as a missing one
  // does. A new output has to be added here and to the loop below.
  EXPECT_EQ(first.listing(), (std::vector<std::string>{"body.bin", "body.gltf", "body_labels.json",
                                                       "body_parts.json", "body_scene.json"}));
  for (const char* file :
       {"body.gltf", "body.bin", "body_labels.json", "body_parts.json", "body_scene.json"}) {
    std::string a = bytes_of(first / file);
    // Two empty files would compare equal, so emptiness is ruled out first.
    EXPECT_FALSE(a.empty()) << file;
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both files in full, as EXPECT_EQ
    // would.
    EXPECT_TRUE(a == bytes_of(second / file)) << file << " differs between runs";
    // The build's own copy, made with another thread count, is the same too.
    EXPECT_TRUE(a == bytes_of(generated / file)) << file << " differs from the build's";
  }
}

TEST(body_generator, a_broken_plan_fails_and_writes_nothing) {
  test::temp_folder dir;
  // The plan is valid JSON but names a system file that this test does not write, so the failure
  // comes from loading the plan's pieces and not from parsing the plan itself.
  test::write_text(dir / "plan/body.json", R"({"materials": {}, "systems": ["missing.json"]})");
  std::string command = "\"" + generator.string() + "\" \"" + (dir / "plan/body.json").string() +
                        "\" \"" + (dir / "out").string() + "\" 2> /dev/null";
  EXPECT_NE(std::system(command.c_str()), 0);
  // Even an empty output folder fails this check, so the generator must not create the folder
  // before the plan has loaded.
  EXPECT_FALSE(std::filesystem::exists(dir / "out"));
}

}  // namespace
}  // namespace bq

/*
 * Loads small UI scenes written as JSON and checks the result from three sides: the errors and the
 * JSON pointers they carry, the components that were built, and the values read back through the
 * class registry. Tests outside the fixture build a scene string, load it, and then inspect the
 * errors or look components up and use them directly. The fixture class near the end loads a scene
 * file into an engine instead; its tests queue taps, text or a drag and then step frames until
 * that input is used up. Where bindings call the probe, its list of calls shows what ran and in
 * what order.
 */
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <string>
#include <vector>

#include "platform/content/scene_loader.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_label.h"
#include "tests/content/gltf_writer.h"
#include "tests/ui/game_probe.h"
#include "tests/ui/ui_scene.h"

namespace bq {
namespace {

using nlohmann::json;

// Puts each error on its own indented line for the failure messages. An empty list gives an empty
// string.
std::string listed(const std::vector<content_error>& errors) {
  std::string s;
  for (auto& e : errors) s += "  " + e.to_string() + "\n";
  return s;
}

// The file name is what errors report, and sprite images are looked for in its folder, so tests
// that need images pass a path inside their test folder instead of the bare default.
load_result load(const std::string& text, const std::filesystem::path& file = "ui.json") {
  return load_scene_text(text, file, test::ui_test_classes());
}

// A scene with the probe on "Game" and a button "Go" whose bindings are given.
std::string bound_scene(const std::string& bindings) {
  // The bindings go in as raw JSON, so a test can pass a list, a lone object or a malformed item,
  // as long as the text still parses. "Go" must stay the second object and the button its first
  // component: the binding test expects the pointer /objects/1/components/0/fields/on_click.
  return R"({"objects": [{"name": "Game", "components": [{"type": "game_probe"}]},
    {"name": "Go", "components": [{"type": "button", "fields": {"on_click": )" +
         bindings + "}}]}]}";
}

// One faulty on_click value and the error it must cause. The file and pointer are the same for the
// whole table, so they are not stored here.
struct binding_case {
  const char* what;
  const char* bindings;
  const char* message;  // a fragment of the message
};

// Bad bindings must show up as load errors, not at the first click. Each row breaks one thing,
// because the loop demands exactly one error per scene.
TEST(UiContent, BindingsAreCheckedWhenTheSceneLoads) {
  const binding_case cases[] = {
      {"unknown object", R"([{"object": "Gme", "component": "game_probe", "method": "hide"}])",
       R"(item 0: no object named "Gme")"},
      {"object without the component",
       R"([{"object": "Go", "component": "game_probe", "method": "hide"}])",
       R"(item 0: object "Go" has no game_probe)"},
      {"unknown operation", R"([{"object": "Game", "component": "game_probe", "method": "hid"}])",
       R"(item 0: game_probe of object "Game" has no operation "hid")"},
      {"an argument too many",
       R"([{"object": "Game", "component": "game_probe", "method": "hide", "args": [1]}])",
       R"(item 0: game_probe.hide of object "Game": hide takes no arguments, got 1)"},
      {"an argument missing",
       R"([{"object": "Game", "component": "game_probe", "method": "say", "args": []}])",
       R"(game_probe.say of object "Game": say takes 1 argument, got 0)"},
      {"an argument of the wrong type",
       R"([{"object": "Game", "component": "game_probe", "method": "say", "args": [3]}])",
       R"(game_probe.say of object "Game": argument 1 of say: expected a string, got a number)"},
      {"the second of two",
       R"([{"object": "Game", "component": "game_probe", "method": "hide"},
           {"object": "Game", "component": "game_probe", "method": "zoom", "args": ["far"]}])",
       R"(item 1: game_probe.zoom of object "Game": argument 1 of zoom: expected a number)"},
      {"no method", R"([{"object": "Game", "component": "game_probe"}])",
       R"(item 0: a binding needs "method")"},
      {"an unknown key",
       R"([{"object": "Game", "component": "game_probe", "method": "hide", "target": 1}])",
       R"(item 0: unknown key "target")"},
      {"arguments not in an array",
       R"([{"object": "Game", "component": "game_probe", "method": "say", "args": "x"}])",
       R"(item 0: "args": expected an array, got a string)"},
      {"not an object", R"(["Game.hide"])", R"(item 0: expected {"object": name)"},
      {"an object call other than set_active", R"([{"object": "Game", "method": "destroy"}])",
       R"(item 0: a binding without "component" calls "set_active", not "destroy")"},
      {"set_active without its flag", R"([{"object": "Game", "method": "set_active"}])",
       "item 0: set_active takes one argument, true or false"},
      {"set_active with a number", R"([{"object": "Game", "method": "set_active", "args": [1]}])",
       "item 0: set_active takes one argument, true or false"},
      {"not a list", R"({"object": "Game"})", "expected an array, got an object"},
  };
  // Every row gets a freshly loaded scene, so one case cannot affect the next.
  for (auto& c : cases) {
    auto r = load(bound_scene(c.bindings));
    // This has to be an ASSERT, since the lines below index errors[0]. It also ends the whole
    // test, so rows after a wrong count do not run.
    ASSERT_EQ(r.errors.size(), 1u) << c.what << "\n" << listed(r.errors);
    EXPECT_EQ(r.errors[0].file, "ui.json") << c.what;
    // The pointer stops at the field even when one item is at fault; the item's index is in the
    // message, as in "item 1: ..." for the second of two.
    EXPECT_EQ(r.errors[0].pointer, "/objects/1/components/0/fields/on_click") << c.what;
    EXPECT_NE(r.errors[0].message.find(c.message), std::string::npos)
        << c.what << ": " << r.errors[0].message;
    // The scene is still there despite the error, and the button has no bindings at all. In the
    // row with two items the valid first one is dropped too, so a list is taken whole or not at
    // all.
    EXPECT_TRUE(r.scene->find("Go")->get_component<button>()->bindings.empty()) << c.what;
  }
}

TEST(UiContent, BoundCallsRunOnClickAndReadBack) {
  // Kept as a JSON value so that the same data can be dumped into the scene and later compared
  // with what the field gives back. The empty "args" of hide is written out because the value read
  // back contains it.
  const json bindings = json::parse(R"([
    {"object": "Game", "component": "game_probe", "method": "say", "args": ["liver"]},
    {"object": "Game", "component": "game_probe", "method": "zoom", "args": [1.5]},
    {"object": "Game", "component": "game_probe", "method": "hide", "args": []}])");
  auto r = load(bound_scene(bindings.dump()));
  ASSERT_TRUE(r.ok()) << listed(r.errors);
  auto* go = r.scene->find("Go")->get_component<button>();
  auto* game = r.scene->find("Game")->get_component<test::game_probe>();
  go->click();
  // Calls run in list order. The probe formats its float with std::to_string as well, so both
  // sides read "zoom(1.500000)".
  EXPECT_EQ(game->calls, (std::vector<std::string>{
                             "say(liver)", "zoom(" + std::to_string(1.5f) + ")", "hide()"}));
  auto classes = test::ui_test_classes();
  // Reading the field turns the resolved calls back into the JSON they came from, including object
  // names and arguments.
  EXPECT_EQ(classes.find("button")->field("on_click")->get(*go), bindings);

  // A target destroyed after loading is skipped, not called.
  r.scene->destroy(*game);
  // Passing here means that the click returns normally. The probe pointer is not used again once
  // its component is destroyed.
  go->click();
}

// Bindings without a "component" act on the object itself. One click must run both, turning Game
// off and Panel on, so each starts in the state opposite to the one expected.
TEST(UiContent, ABindingShowsAndHidesItsObject) {
  const json bindings = json::parse(R"([
    {"object": "Game", "method": "set_active", "args": [false]},
    {"object": "Panel", "method": "set_active", "args": [true]}])");
  auto r = load(R"({"objects": [{"name": "Game"}, {"name": "Panel", "active": false},
    {"name": "Go", "components": [{"type": "button", "fields": {"on_click": )" +
                bindings.dump() + "}}]}]}");
  ASSERT_TRUE(r.ok()) << listed(r.errors);
  // Lookups use find_any because one of the two objects is inactive at any time: Panel before the
  // click, Game after it.
  auto* go = r.scene->find_any("Go")->get_component<button>();
  go->click();
  EXPECT_FALSE(r.scene->find_any("Game")->active_self());
  EXPECT_TRUE(r.scene->find_any("Panel")->active_self());
  auto classes = test::ui_test_classes();
  EXPECT_EQ(classes.find("button")->field("on_click")->get(*go), bindings);
}

// "Bare" lists no rect_transform and must be given one. "Listed" names its own after the label,
// and must not end up with a second.
TEST(UiContent, UiClassesGetTheirRectTransform) {
  auto r = load(R"({"objects": [
    {"name": "Bare", "components": [{"type": "image"}]},
    {"name": "Listed", "components": [{"type": "text_label"},
      {"type": "rect_transform", "fields": {"size_delta": [300, 50], "pivot": [0, 0]}}]}]})");
  ASSERT_TRUE(r.ok()) << listed(r.errors);
  for (auto* name : {"Bare", "Listed"}) {
    int count = 0;
    // The comparison adds 1 for a match and 0 otherwise, so both a missing and a doubled transform
    // fail the check below.
    for (auto& c : r.scene->find(name)->components()) count += c->class_name() == "rect_transform";
    EXPECT_EQ(count, 1) << name;
  }
  // The listed values must land on the one transform the object has, wherever it stands in the
  // component list.
  auto* listed_rect = r.scene->find("Listed")->get_component<rect_transform>();
  EXPECT_EQ(listed_rect->size_delta(), (vec2{300, 50}));
  EXPECT_EQ(listed_rect->pivot(), (vec2{0, 0}));
}

// A 4 x 2 image: the left half red, the right half blue.
void write_image(const std::filesystem::path& file) {
  std::vector<color32> pixels(8);
  // With rows of 4 pixels, i % 4 is the column: 0 and 1 are red, 2 and 3 blue, and i = 4 starts
  // the second row with red again.
  for (int i = 0; i < 8; ++i)
    pixels[i] = i % 4 < 2 ? color32{255, 0, 0, 255} : color32{0, 0, 255, 255};
  // The stride of 16 is 4 pixels of 4 bytes, which relies on color32 being four packed bytes. A
  // failed write leaves only this helper, and the calling test goes on.
  ASSERT_TRUE(stbi_write_png(file.c_str(), 4, 2, 4, pixels.data(), 16));
}

// Components name fonts and sprites by their table keys. The test follows those names to the
// shared resources and then back to the keys.
TEST(UiContent, FontsAndSpritesComeFromTheirTables) {
  auto dir = test::test_folder();
  write_image(dir / "atlas.png");
  auto r = load(R"({
    "fonts": {"Body": {"family": "Noto Sans"}, "Bold": {"family": "Noto Sans", "style": "Bold"}},
    "sprites": {"Whole": {"file": "atlas.png"},
                "Blue": {"file": "atlas.png", "rect": [2, 0, 2, 2], "border": [1, 0, 0, 1]}},
    "objects": [
      {"name": "Icon", "components": [{"type": "image", "fields": {"sprite": "Blue", "type": "sliced"}}]},
      {"name": "Back", "components": [{"type": "image", "fields": {"sprite": "Whole"}}]},
      {"name": "Title", "components": [{"type": "text_label",
        "fields": {"font": "Bold", "alignment": "lower_right", "text": "Heart"}}]}]})",
                dir / "ui.json");
  ASSERT_TRUE(r.ok()) << listed(r.errors);
  auto* icon = r.scene->find("Icon")->get_component<image>();
  auto* back = r.scene->find("Back")->get_component<image>();
  ASSERT_TRUE(icon->sprite && back->sprite);
  EXPECT_EQ(icon->sprite->texture, back->sprite->texture);  // one file, read once
  EXPECT_EQ(icon->sprite->region, (rect{2, 0, 2, 2}));
  // "Whole" gives no "rect", so its region is the full 4 x 2 image.
  EXPECT_EQ(back->sprite->region, (rect{0, 0, 4, 2}));
  EXPECT_EQ(icon->sprite->border, (vec4{1, 0, 0, 1}));
  EXPECT_EQ(icon->type, image_type::sliced);
  ASSERT_EQ(icon->sprite->texture->pixels.size(), 8u);
  // Pixel 3 is the last of the first row, in the blue half. The size check above must pass before
  // it is indexed.
  EXPECT_EQ(icon->sprite->texture->pixels[3], (color32{0, 0, 255, 255}));
  // The native size comes from the sprite's 2 x 2 region, not from the 4 x 2 texture.
  icon->set_native_size();
  EXPECT_EQ(icon->rect_transform()->size(), (vec2{2, 2}));

  auto* title = r.scene->find("Title")->get_component<text_label>();
  ASSERT_TRUE(title->font);
  EXPECT_EQ(title->font->family, "Noto Sans");
  EXPECT_EQ(title->font->style, "Bold");
  EXPECT_EQ(title->alignment, text_alignment::lower_right);

  auto classes = test::ui_test_classes();
  // Fields read back as the names used in the scene, "Blue" or "sliced", and not as the resolved
  // sprite or the enum's number.
  EXPECT_EQ(classes.find("image")->field("sprite")->get(*icon), "Blue");
  EXPECT_EQ(classes.find("image")->field("type")->get(*icon), "sliced");
  EXPECT_EQ(classes.find("text_label")->field("font")->get(*title), "Bold");
  EXPECT_EQ(classes.find("text_label")->field("alignment")->get(*title), "lower_right");
}

// An image not beside the scene is looked for in the load's search folders, in
// order, as the build's generated pictures are; one beside the scene comes first.
TEST(UiContent, SpriteImagesAreFoundBesideTheSceneThenInTheSearchFolders) {
  auto dir = test::test_folder();
  for (auto* folder : {"scenes", "first", "second"})
    std::filesystem::create_directories(dir / folder / "pictures");
  // Writes a white strip one pixel high whose width serves as its label. ASSERT_TRUE needs a
  // function that returns void, which this lambda does.
  auto write_sized = [](const std::filesystem::path& file, int width) {
    std::vector<color32> pixels(width, color32{255, 255, 255, 255});
    ASSERT_TRUE(stbi_write_png(file.c_str(), width, 1, 4, pixels.data(), width * 4));
  };
  // Widths 1 and 2 compete for beside.png, where the scene's folder must win. Widths 3 and 4
  // compete for made.png, where the earlier search folder must win. late.png exists only in the
  // last folder, and gone.png nowhere.
  write_sized(dir / "scenes/pictures/beside.png", 1);
  write_sized(dir / "first/pictures/beside.png", 2);
  write_sized(dir / "first/pictures/made.png", 3);
  write_sized(dir / "second/pictures/made.png", 4);
  write_sized(dir / "second/pictures/late.png", 5);
  auto r = load_scene_text(R"({
    "sprites": {"Beside": {"file": "pictures/beside.png"}, "Made": {"file": "pictures/made.png"},
                "Late": {"file": "pictures/late.png"}, "Gone": {"file": "pictures/gone.png"}},
    "objects": [{"name": "Beside", "components": [{"type": "image", "fields": {"sprite": "Beside"}}]},
                {"name": "Made", "components": [{"type": "image", "fields": {"sprite": "Made"}}]},
                {"name": "Late", "components": [{"type": "image", "fields": {"sprite": "Late"}}]}]})",
                           dir / "scenes/ui.json", test::ui_test_classes(),
                           load_options{{}, {dir / "first", dir / "second"}});
  // No object uses "Gone", yet it is reported: table entries are checked whether used or not. The
  // other three sprites still load.
  ASSERT_EQ(r.errors.size(), 1u) << listed(r.errors);
  EXPECT_EQ(r.errors[0].pointer, "/sprites/Gone/file");
  // The whole message is compared, so the folders must be listed in the order they are searched,
  // the scene's own first.
  EXPECT_EQ(r.errors[0].message, R"(cannot find image "pictures/gone.png" (looked in ")" +
                                     (dir / "scenes").string() + R"(", ")" +
                                     (dir / "first").string() + R"(", ")" +
                                     (dir / "second").string() + R"("))");
  // The pictures differ in width, so each width says which folder it came from.
  const std::pair<const char*, float> widths[] = {{"Beside", 1}, {"Made", 3}, {"Late", 5}};
  for (auto& [name, width] : widths) {
    auto* shown = r.scene->find(name)->get_component<image>();
    ASSERT_TRUE(shown->sprite) << name;
    EXPECT_EQ(shown->sprite->size().x, width) << name;
  }
}

// Unlike the binding table, this one holds strings built at run time and a pointer per row, since
// asset errors arise in different places.
struct asset_error_case {
  const char* what;
  std::string scene;
  std::string pointer;
  std::string message;
};

TEST(UiContent, AssetProblemsAreReportedWhereTheyAre) {
  auto dir = test::test_folder();
  write_image(dir / "atlas.png");
  // This file exists but cannot be decoded, which separates "cannot read" from "cannot find".
  test::write_file(dir / "broken.png", "not an image");
  // An image uses the faulty sprite on purpose. The loop expects one error, so a bad table entry
  // must not cause a second complaint where it is used.
  auto sprite = [](const std::string& entry) {
    return R"({"sprites": {"S": )" + entry + R"(}, "objects": [{"name": "I",
      "components": [{"type": "image", "fields": {"sprite": "S"}}]}]})";
  };
  // The font table here is valid, which leaves the label's own fields as the only source of an
  // error.
  auto label = [](const std::string& fields) {
    return R"({"fonts": {"Body": {"family": "Noto Sans"}}, "objects": [{"name": "L",
      "components": [{"type": "text_label", "fields": )" +
           fields + "}]}]}";
  };
  // A wrong value is reported at its key and a missing key at the entry that lacks it. The limits
  // are just exceeded: a rect starting at x 2 with width 3 ends at 5 in a 4 pixel image, and side
  // borders of 1 and 2 make 3 on a sprite 2 wide.
  const asset_error_case cases[] = {
      {"missing image", sprite(R"({"file": "none.png"})"), "/sprites/S/file",
       R"(cannot find image "none.png" (looked in ")" + dir.string() + R"("))"},
      {"not an image", sprite(R"({"file": "broken.png"})"), "/sprites/S/file",
       R"(cannot read image "broken.png")"},
      {"no file", sprite(R"({"rect": [0, 0, 1, 1]})"), "/sprites/S", R"(a sprite needs a "file")"},
      {"rectangle outside the image", sprite(R"({"file": "atlas.png", "rect": [2, 0, 3, 2]})"),
       "/sprites/S/rect", "the rectangle must lie inside the 4 x 2 image"},
      {"empty rectangle", sprite(R"({"file": "atlas.png", "rect": [0, 0, 0, 2]})"),
       "/sprites/S/rect", "the rectangle must lie inside"},
      {"negative border", sprite(R"({"file": "atlas.png", "border": [-1, 0, 0, 0]})"),
       "/sprites/S/border", "borders cannot be negative"},
      {"borders wider than the sprite",
       sprite(R"({"file": "atlas.png", "rect": [0, 0, 2, 2], "border": [1, 0, 2, 0]})"),
       "/sprites/S/border", "the borders are wider than the sprite"},
      {"unknown sprite key", sprite(R"({"file": "atlas.png", "pivot": [0, 0]})"),
       "/sprites/S/pivot", R"(unknown key "pivot")"},
      {"sprites not an object", R"({"sprites": []})", "/sprites",
       "expected an object of sprites, got an array of 0"},
      {"font without family", R"({"fonts": {"F": {"style": "Bold"}}})", "/fonts/F",
       R"(a font needs a "family")"},
      {"font family not a string", R"({"fonts": {"F": {"family": 3}}})", "/fonts/F/family",
       "expected a string, got a number"},
      {"unknown font", label(R"({"font": "Heading"})"), "/objects/0/components/0/fields/font",
       R"(unknown font "Heading")"},
      {"unknown sprite",
       R"({"objects": [{"name": "I", "components": [{"type": "image", "fields": {"sprite": "S"}}]}]})",
       "/objects/0/components/0/fields/sprite", R"(unknown sprite "S")"},
      {"unknown alignment", label(R"({"alignment": "centre"})"),
       "/objects/0/components/0/fields/alignment",
       R"(expected one of upper_left, upper_center, upper_right, middle_left, middle_center, )"
       R"(middle_right, lower_left, lower_center, lower_right, got "centre")"},
      {"alignment as a number", label(R"({"alignment": 4})"),
       "/objects/0/components/0/fields/alignment", "got a number"},
  };
  for (auto& c : cases) {
    auto r = load(c.scene, dir / "ui.json");
    ASSERT_EQ(r.errors.size(), 1u) << c.what << "\n" << listed(r.errors);
    EXPECT_EQ(r.errors[0].pointer, c.pointer) << c.what;
    EXPECT_NE(r.errors[0].message.find(c.message), std::string::npos)
        << c.what << ": " << r.errors[0].message;
  }
}

// The fixture scene: a canvas with a button bound to the probe, a search field
// and a list of parts, on a 540 x 1170 screen.
class UiFixtureScene : public testing::Test {
 protected:
  // Loads the fixture and runs one frame before the test body. A failed ASSERT here makes
  // GoogleTest skip that body, so tests can rely on a loaded scene.
  void SetUp() override {
    auto r = load_scene_file(BQ_SOURCE_DIR "/tests/ui/fixtures/ui_scene.json", classes);
    ASSERT_TRUE(r.ok()) << listed(r.errors);
    e.screen = {540, 1170};
    e.set_input_source(&in);
    // Ownership of the scene passes to the engine here, so later lookups go through e.scene().
    e.set_scene(std::move(r.scene));
    e.step(test::frame_time);
  }
  // Gives null both when the path names no object and when the object lacks the component.
  template <class T>
  T* get(const char* path) {
    auto* o = e.scene().find_any(path);
    return o ? o->get_component<T>() : nullptr;
  }
  // Steps only until the queued input runs out, with no extra frames after it.
  void play() {
    while (!in.idle()) e.step(test::frame_time);
  }

  class_registry classes = test::ui_test_classes();
  engine e;
  scripted_input in;
};

TEST_F(UiFixtureScene, TheButtonCallsWhatItIsBoundTo) {
  auto* game = get<test::game_probe>("Game");
  ASSERT_NE(game, nullptr);
  in.tap({470, 1120});  // the middle of the button in the upper right corner
  play();
  // One tap runs both calls bound in the fixture file, in this order.
  EXPECT_EQ(game->calls, (std::vector<std::string>{"hide()", "say(hidden)"}));
  in.tap({300, 1120});  // beside it
  play();
  // The count is unchanged, so the second tap called nothing.
  EXPECT_EQ(game->calls.size(), 2u);
}

TEST_F(UiFixtureScene, TypingGoesIntoTheSearchField) {
  auto* search = get<input_field>("Canvas/Search");
  ASSERT_NE(search, nullptr);
  std::vector<std::string> changes;
  search->on_value_changed.add_listener([&](const std::string& t) { changes.push_back(t); });
  // The hint shows while the field is empty and must be disabled once there is text.
  EXPECT_TRUE(get<text_label>("Canvas/Search/Hint")->enabled);
  in.tap({270, 1040});
  // Each \b removes one character: "lung" becomes "lu", and "ver" makes it "luver".
  in.type_text("lung\b\bver");
  play();
  EXPECT_EQ(search->text(), "luver");
  EXPECT_EQ(get<text_label>("Canvas/Search/Text")->text, "luver");
  EXPECT_FALSE(get<text_label>("Canvas/Search/Hint")->enabled);
  // Every keystroke reports a change: 4 letters, 2 deletions and 3 more letters make 9.
  EXPECT_EQ(changes.size(), 9u);
}

TEST_F(UiFixtureScene, TheListScrollsUnderTheFinger) {
  auto* parts = get<scroll_view>("Canvas/Parts");
  ASSERT_NE(parts, nullptr);
  EXPECT_TRUE(e.ui().is_point_over_ui({270, 435}));
  // 1 is the top of the list and 0 the bottom, so scrolling down lowers the value.
  EXPECT_FLOAT_EQ(parts->vertical_normalized_position(), 1);
  in.drag({270, 300}, {270, 450}, 0.25);  // 150 pixels: 300 of the 600 hidden units
  play();
  // Scrolling 300 of 600 hidden units gives 1 - 300 / 600 = 0.5.
  EXPECT_NEAR(parts->vertical_normalized_position(), 0.5f, 1e-4f);
  // The rows moved with the content: the first row's top is 150 pixels above the list's.
  auto* heart = get<rect_transform>("Canvas/Parts/Rows/Heart");
  // World rectangles are in pixels with y pointing up. The list's top is at 685, so the row's top
  // should be at 835.
  EXPECT_NEAR(heart->world_rect().max().y, 685 + 150, 1e-3f);
}

}  // namespace
}  // namespace bq

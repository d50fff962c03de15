/*
 * Runs short JSON scripts through scenario_runner and checks its exit status, the JSON lines it
 * prints and its error text. The Runner fixture keeps one engine, scene and input for a whole
 * test, while run() empties both streams and makes a new runner, so lines() and err show the
 * latest run only. PixelRunner adds an offscreen renderer and a scene of coloured spheres for the
 * steps that look at pixels. Status 0 means the script passed, 1 that an expectation failed and 2
 * that the script itself was wrong. The last tests check the help text, loosely_equal and option
 * parsing without an engine.
 */
#include "app/scenario_runner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/component_catalogue.h"
#include "app/options.h"
#include "platform/backends/gl/offscreen_renderer.h"
#include "platform/content/reflection.h"
#include "platform/content/scene_loader.h"
#include "platform/core/log.h"

namespace bq {
namespace {

using nlohmann::json;

// On the 200 x 400 screen set by the fixture, the camera shows 10 units of height, or 40 pixels a
// unit. Ball at x = 2 is therefore drawn 80 pixels right of the middle, around (180, 200).
constexpr const char* scene_text = R"({
  "name": "runner",
  "objects": [
    {"name": "CameraSystem", "children": [
      {"name": "Main Camera", "position": [0, 0, -10],
       "components": [{"type": "camera", "fields": {"orthographic": true, "orthographic_size": 5}}]}]},
    {"name": "Ball", "mesh": {"primitive": "sphere"}, "position": [2, 0, 0],
     "components": [{"type": "mesh_collider"}, {"type": "tap_counter", "fields": {"message": "hit"}}]},
    {"name": "Hidden", "active": false, "components": [{"type": "tap_counter"}]}
  ]
})";

struct Runner : testing::Test {
  // The component types must be registered before load(), which looks them up by the names in the
  // scene text. The log is cleared last, so a log step lists only what the test's own steps wrote.
  Runner() {
    register_all_components(classes);
    e.screen = {200, 400};
    load(scene_text);
    e.set_input_source(&input);
    platform_log().clear();
  }
  void load(const char* text) {
    // A failed load is recorded but does not stop the test, since ASSERT could only leave this
    // function and not its caller.
    auto loaded = load_scene_text(text, "runner.json", classes);
    EXPECT_TRUE(loaded.ok());
    e.set_scene(std::move(loaded.scene));
  }
  int run(const char* steps_text) {
    out.str({});
    err.str({});
    // The runner is new but the engine is not: tap counts and active flags carry over to the next
    // run, while pass counts and the values remembered for "changed" start afresh.
    scenario_runner r(e, input, 1.0 / 60, classes, out, err);
    return r.run(json::parse(steps_text), "script.json");
  }
  // Takes the lines that start with a brace, which leaves out the closing summary such as "1
  // passed, 0 failed".
  std::vector<json> lines() {
    std::vector<json> all;
    std::istringstream in(out.str());
    for (std::string l; std::getline(in, l);)
      if (!l.empty() && l[0] == '{') all.push_back(json::parse(l));
    return all;
  }

  class_registry classes;
  // Declared before the engine, which points at it.
  std::unique_ptr<gles_renderer> renderer;
  engine e;
  scripted_input input{1.0 / 60};
  std::ostringstream out, err;
};

TEST_F(Runner, TapsAnObjectReadsAFieldAndPasses) {
  int status = run(R"([
    {"tap_object": "Ball"},
    {"get": {"object": "Ball", "component": "tap_counter", "field": "taps"}},
    {"expect": {"object": "Ball", "component": "tap_counter", "field": "taps", "equals": 1}},
    {"log": true}
  ])");
  EXPECT_EQ(status, 0) << err.str();
  auto l = lines();
  // Four steps give three lines, because the tap prints none.
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0]["value"], 1);
  EXPECT_EQ(l[1]["passed"], true);
  // The entry is the component's message field, the object's name and the new count.
  EXPECT_EQ(l[2]["log"], json::array({"hit Ball 1"}));
  EXPECT_NE(out.str().find("1 passed, 0 failed\n"), std::string::npos);
}

// A failed expectation does not end the script: the second one still runs and passes, which gives
// one of each in the summary.
TEST_F(Runner, AFailingExpectationSaysWhyAndExitsOne) {
  // The tap at (10, 10) lands near a corner, far from Ball at about (180, 200), so the counter
  // stays at 0.
  int status = run(R"([
    {"tap": [10, 10]},
    {"expect": {"object": "Ball", "component": "tap_counter", "field": "taps", "equals": 5}},
    {"expect": {"object": "Ball", "property": "active", "equals": true}}
  ])");
  EXPECT_EQ(status, 1);
  auto l = lines();
  ASSERT_EQ(l.size(), 2u);
  // The tap prints no line, so index 0 is the first expectation.
  EXPECT_EQ(l[0]["passed"], false);
  EXPECT_EQ(l[0]["actual"], 0);
  EXPECT_NE(err.str().find("is 0, expected 5"), std::string::npos) << err.str();
  EXPECT_NE(out.str().find("1 passed, 1 failed"), std::string::npos);
}

TEST_F(Runner, ScriptErrorsNameTheStepAndExitTwo) {
  // Holds a script and a piece of text that its error message must contain.
  struct error_case {
    const char* steps;
    const char* says;
  };
  // Steps count from 0, so the bad second step of the first case is "step 1". The malformed
  // expect_pixel cases must report their own mistake although this fixture has no renderer, so the
  // arguments have to be checked before the renderer is. A well-formed expect_pixel gets the
  // renderer message instead.
  const error_case cases[] = {
      {R"([{"frames": 1}, {"tap_object": "Nobody"}])", "step 1: no object \"Nobody\""},
      {R"([{"bogus": 1}])", "step 0: unknown step \"bogus\""},
      {R"([{"tap": [1]}])", "step 0: tap must be [x, y]"},
      {R"([{"get": {"object": "Ball", "component": "tap_counter", "field": "nope"}}])",
       "tap_counter has no field \"nope\""},
      {R"([{"get": {"object": "Ball", "component": "kmain", "field": "x"}}])",
       "\"Ball\" has no component \"kmain\""},
      {R"([{"call": {"object": "Ball", "component": "tap_counter", "method": "reset", "args": [1]}}])",
       "step 0: reset takes no arguments, got 1"},
      {R"([{"get": {"object": "Ball", "property": "wobble"}}])", "unknown property \"wobble\""},
      {R"([{"tap": [1, 2], "frames": 1}])", "exactly one key"},
      {R"([{"wait": -1}])", "0 or more"},
      {R"([{"screenshot": "x.png"}])", "needs a renderer that draws pixels"},
      {R"([{"expect_pixel": {"object": "Ball", "near": [1, 0, 0], "tolerance": 0.1}}])",
       "\"expect_pixel\" needs a renderer that draws pixels"},
      {R"([{"expect_pixel": {"object": "Ball", "near": [1, 0], "tolerance": 0.1}}])",
       "\"near\" must be [r, g, b]"},
      {R"([{"expect_pixel": {"object": "Ball", "near": [1, 0, 0]}}])",
       "\"expect_pixel\" needs \"tolerance\""},
      {R"([{"expect_pixel": {"object": "Ball", "near": [1, 0, 0], "tolerance": -1}}])",
       "\"tolerance\" must be 0 or more"},
      {R"([{"expect_pixel": {"near": [1, 0, 0], "tolerance": 0.1}}])",
       "\"expect_pixel\" needs \"object\""},
      {R"([{"set_active": {"object": "Ball", "active": 0}}])", "\"active\" takes true or false"},
      {R"([{"set_active": {"object": "Ball"}}])", "\"set_active\" needs \"active\""},
      {R"([{"set_active": {"object": "Nobody", "active": true}}])", "no object \"Nobody\""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.steps);
    EXPECT_EQ(run(c.steps), 2);
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    // The name handed to the runner along with the steps has to appear in the message too.
    EXPECT_NE(err.str().find("script.json"), std::string::npos);
  }
}

// The tap comes first so that the count is 1 when reset is called; otherwise the expected 0 would
// hold even if the call did nothing. Hidden is found by name although it is inactive, and the
// slash path picks out a child through its parent.
TEST_F(Runner, CallsOperationsAndReadsInactiveObjectsAndProperties) {
  int status = run(R"([
    {"tap_object": "Ball"},
    {"call": {"object": "Ball", "component": "tap_counter", "method": "reset"}},
    {"expect": {"object": "Ball", "component": "tap_counter", "field": "taps", "equals": 0}},
    {"expect": {"object": "Hidden", "property": "active", "equals": false}},
    {"expect": {"object": "Hidden", "property": "active_self", "equals": false}},
    {"expect": {"object": "Ball", "property": "collider_enabled", "equals": true}},
    {"expect": {"object": "Ball", "property": "position", "equals": [2, 0, 0]}},
    {"expect": {"object": "CameraSystem/Main Camera", "property": "position", "equals": [0, 0, -10]}}
  ])");
  EXPECT_EQ(status, 0) << err.str() << out.str();
}

// "active" depends on the parents, "active_self" does not: with CameraSystem switched off, Main
// Camera reads false for the first and still true for the second.
TEST_F(Runner, SetsAnObjectsOwnActiveFlag) {
  int status = run(R"([
    {"set_active": {"object": "Hidden", "active": true}},
    {"set_active": {"object": "CameraSystem", "active": false}},
    {"expect": {"object": "Hidden", "property": "active", "equals": true}},
    {"expect": {"object": "CameraSystem/Main Camera", "property": "active", "equals": false}},
    {"expect": {"object": "CameraSystem/Main Camera", "property": "active_self", "equals": true}}
  ])");
  EXPECT_EQ(status, 0) << err.str() << out.str();
}

// A button without a label of its own shows the first label below it,
// depth-first; rotation and path read the transform and the hierarchy.
constexpr const char* labelled_scene_text = R"({
  "name": "labelled",
  "objects": [
    {"name": "Canvas", "components": [{"type": "canvas"},
      {"type": "text_mirror", "fields": {"mirror": "Canvas/Go/Caption"}}], "children": [
      {"name": "Go", "components": [{"type": "image"}, {"type": "button"}], "children": [
        {"name": "Icon", "children": [
          {"name": "Glyph", "components": [{"type": "text_label", "fields": {"text": ">"}}]}]},
        {"name": "Caption", "components": [{"type": "text_label", "fields": {"text": "Go on"}}]}]},
      {"name": "Plain", "components": [{"type": "image"}]}]},
    {"name": "Tilted", "rotation": [10, 20, 30]}
  ]
})";

// The value is JSON text, so a string carries its own quotes inside the raw literal: R"(">")"
// parses to the string ">".
struct property_case {
  const char* object;
  const char* property;
  const char* value;
};

// Go has two labels below it. Glyph, inside Icon, is reached before Caption in depth-first order,
// so Go reads ">" and not "Go on". Icon is no button, yet it reads the label below it in the same
// way.
TEST_F(Runner, ReadsTextBelowAButtonRotationAndPath) {
  load(labelled_scene_text);
  const property_case cases[] = {
      {"Go", "text", R"(">")"},
      {"Caption", "text", R"("Go on")"},
      {"Icon", "text", R"(">")"},
      {"Glyph", "path", R"("Canvas/Go/Icon/Glyph")"},
      {"Canvas/Go", "path", R"("Canvas/Go")"},
      {"Tilted", "path", R"("Tilted")"},
      {"Tilted", "rotation", "[10, 20, 30]"},
      {"Canvas", "rotation", "[0, 0, 0]"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.object) + " " + c.property);
    // The step is built as json and then dumped, because run() takes text; this way quoting of the
    // names and values is left to the library.
    json step = {
        {"expect",
         {{"object", c.object}, {"property", c.property}, {"equals", json::parse(c.value)}}}};
    EXPECT_EQ(run(json::array({step}).dump().c_str()), 0) << err.str() << out.str();
  }
  // Plain has an image but no label on or below it. Reading its text is a script error with status
  // 2, not a null value.
  EXPECT_EQ(run(R"([{"get": {"object": "Plain", "property": "text"}}])"), 2);
  EXPECT_NE(err.str().find("\"Plain\" has no text label, nor one below it"), std::string::npos)
      << err.str();
}

// An object may be named by a reference field, so a script needs no path in
// advance; "changed" holds a value to what the same target read before.
TEST_F(Runner, FollowsReferencesAndSeesChanges) {
  // A tap between two reads of the counter is seen as a change.
  EXPECT_EQ(run(R"([{"get": {"object": "Ball", "component": "tap_counter", "field": "taps"}},
                    {"tap_object": "Ball"},
                    {"expect": {"object": "Ball", "component": "tap_counter", "field": "taps",
                                "changed": true}}])"),
            0)
      << err.str();
  // Replaces the scene with Ball in it. The cases below share this one scene but get a new runner
  // each.
  load(labelled_scene_text);
  struct read_case {
    const char* steps;
    int status;
    const char* says;  // in the errors, where the status is not 0
  };
  // The first case names its object through the mirror field, which leads to Canvas/Go/Caption and
  // its text "Go on". The fourth fails although earlier cases read the same rotation, since
  // remembered values end with their runner. The fifth goes through a reference that the scene
  // leaves unset, so it reads null and names no object. The last gives "equals" and "changed"
  // together, which is refused.
  const read_case cases[] = {
      {R"([{"expect": {"object": {"object": "Canvas", "component": "text_mirror", "field": "mirror"},
                       "property": "text", "equals": "Go on"}}])",
       0, ""},
      {R"([{"get": {"object": "Tilted", "property": "rotation"}},
           {"expect": {"object": "Tilted", "property": "rotation", "changed": false}}])",
       0, ""},
      {R"([{"get": {"object": "Tilted", "property": "rotation"}},
           {"expect": {"object": "Tilted", "property": "rotation", "changed": true}}])",
       1, "still as it was before"},
      {R"([{"expect": {"object": "Tilted", "property": "rotation", "changed": true}}])", 2,
       "\"changed\" needs an earlier get or expect"},
      {R"([{"get": {"object": {"object": "Canvas", "component": "text_mirror", "field": "field"},
                    "property": "text"}}])",
       2, "names no object (it reads null)"},
      {R"([{"expect": {"object": "Tilted", "property": "path", "equals": "Tilted", "changed": true}}])",
       2, "needs \"equals\" or \"changed\""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.steps);
    // Both streams are printed on a mismatch, as a failed expectation and a script error explain
    // themselves in err while the values read are in out.
    EXPECT_EQ(run(c.steps), c.status) << err.str() << out.str();
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
  }
}

// Half a second at 1/60 second a frame is 30 frames, and 3 more make 33. This also needs the
// fixture to have run no frame before the script.
TEST_F(Runner, WaitsAndFramesAdvanceTheClock) {
  run(R"([{"wait": 0.5}, {"frames": 3}])");
  EXPECT_EQ(e.clock.frame_count(), 33);
}

// A red part, a gold one drawn as selected, a gold one hidden behind the red
// one and a part out of the camera's view, over a dark blue background.
constexpr const char* pixel_scene_text = R"({
  "name": "pixels",
  "materials": {
    "Red": {"shader": "lit", "color": [1, 0, 0]},
    "Gold": {"shader": "selection", "color": [1, 0.78, 0.05]}
  },
  "objects": [
    {"name": "Main Camera", "position": [0, 0, -10],
     "components": [{"type": "camera", "fields": {"orthographic": true, "orthographic_size": 5,
                                                  "background_color": [0.1, 0.1, 0.3, 1]}}]},
    {"name": "Red", "mesh": {"primitive": "sphere"}, "material": "Red", "position": [-2, 0, 0],
     "scale": [2, 2, 2]},
    {"name": "Gold", "mesh": {"primitive": "sphere"}, "material": "Gold", "position": [2, 0, 0],
     "scale": [2, 2, 2]},
    {"name": "Behind", "mesh": {"primitive": "sphere"}, "material": "Gold", "position": [-2, 0, 4]},
    {"name": "Away", "mesh": {"primitive": "sphere"}, "material": "Red", "position": [50, 0, 0]}
  ]
})";

// The Runner constructor has already loaded its own scene; load() here replaces it with the
// coloured spheres, after the renderer is in place.
struct PixelRunner : Runner {
  PixelRunner() {
    std::string error;
    renderer = make_offscreen_renderer(error);
    // A constructor cannot be left through ASSERT, so a failure leaves the pointer null and the
    // tests check it again before they use it.
    EXPECT_TRUE(renderer) << error;
    if (renderer) e.set_renderer(renderer.get());
    load(pixel_scene_text);
  }
};

TEST_F(PixelRunner, ComparesThePixelAtTheObjectWithTheColour) {
  ASSERT_TRUE(renderer);
  // near is the text of a JSON array, pasted into the script as it stands; passes tells whether
  // the expectation should hold.
  struct pixel_case {
    const char* object;
    const char* near;
    bool passes;
  };
  // The selection shading brightens its tint, so gold is checked loosely but
  // still apart from the lit red and from what covers a part.
  const pixel_case cases[] = {
      {"Red", "[0.88, 0, 0]", true},        {"Red", "[1, 0.78, 0.05]", false},
      {"Gold", "[1, 0.78, 0.05]", true},    {"Gold", "[0.88, 0, 0]", false},
      {"Behind", "[1, 0.78, 0.05]", false}, {"Gold", "[0.1, 0.1, 0.3]", false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.object) + " near " + c.near);
    // The adjoining raw strings quote the object but not the colour. The first case becomes
    // [{"expect_pixel": {"object": "Red", "near": [0.88, 0, 0], "tolerance": 0.25}}].
    std::string step = std::string(R"([{"expect_pixel": {"object": ")") + c.object +
                       R"(", "near": )" + c.near + R"(, "tolerance": 0.25}}])";
    int status = run(step.c_str());
    // A colour that does not match is a failed expectation with status 1, unlike an object off the
    // screen, which gives 2. Behind shares its x and y with Red but lies 4 units further from the
    // camera, so the pixel compared there is Red's and gold must fail.
    EXPECT_EQ(status, c.passes ? 0 : 1) << err.str();
    auto l = lines();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0]["passed"], c.passes);
    // The colour read is reported as red, green and blue without alpha, whether or not it matched.
    EXPECT_EQ(l[0]["actual"].size(), 3u);
    EXPECT_EQ(err.str().find("expectation failed") != std::string::npos, !c.passes) << err.str();
  }
}

// Checks the reported position and colour themselves, not just the verdict, so a match found at
// the wrong pixel would show up here.
TEST_F(PixelRunner, ReportsThePixelItCheckedAtTheObject) {
  ASSERT_TRUE(renderer);
  EXPECT_EQ(run(R"([{"expect_pixel": {"object": "Red", "near": [0.88, 0, 0], "tolerance": 0.1}}])"),
            0)
      << err.str();
  auto l = lines();
  ASSERT_EQ(l.size(), 1u);
  // Red is centred 2 units left of the middle: 80 pixels at 40 pixels a unit.
  EXPECT_NEAR(l[0]["at"][0].get<double>(), 20, 3);
  // Red is at height 0, the middle of the 400 pixel screen.
  EXPECT_NEAR(l[0]["at"][1].get<double>(), 200, 3);
  EXPECT_GT(l[0]["actual"][0].get<double>(), 0.75);
  EXPECT_LT(l[0]["actual"][1].get<double>(), 0.05);
}

// Away is 50 units, or 2000 pixels, right of the middle, while the view ends 100 pixels from it.
// With no pixel to read, the step is an error and not a failed comparison.
TEST_F(PixelRunner, AnObjectOffTheScreenIsAScriptError) {
  ASSERT_TRUE(renderer);
  EXPECT_EQ(run(R"([{"expect_pixel": {"object": "Away", "near": [1, 0, 0], "tolerance": 0.1}}])"),
            2);
  EXPECT_NE(err.str().find("\"Away\" is off the screen"), std::string::npos) << err.str();
}

// The help documents every step a script may take and every property it reads.
TEST(Options, HelpListsEveryStepAndProperty) {
  std::string help = usage_text();
  // The closing quote and colon are part of the search, so the entry for "tap_object" cannot stand
  // in for a missing "tap".
  for (auto* step : {"tap", "tap_object", "double_tap", "double_tap_object", "drag", "pinch",
                     "pan2", "press", "type", "key", "call", "set_active", "wait", "frames",
                     "screenshot", "get", "expect", "expect_pixel", "log"})
    EXPECT_NE(help.find(std::string("  {\"") + step + "\": "), std::string::npos) << step;
  // Matching from the line start to the space after the name keeps "active_self" from counting as
  // "active", or "font_size" as "font".
  for (auto* property : {"text", "color", "font", "font_size", "active", "active_self", "material",
                         "collider_enabled", "position", "rotation", "screen_rect", "path"})
    EXPECT_NE(help.find(std::string("\n  ") + property + " "), std::string::npos) << property;
  for (auto* option : {"--headless", "--scene", "--script", "--width", "--height", "--frame-time",
                       "--content", "--speech-wav", "--verbose", "--help"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
}

// A difference of 0.00005 passes and one of 0.001 does not. The tolerance reaches into arrays and
// objects, but arrays of different length differ, and so do a number and a string that spells it.
TEST(LooselyEqual, NumbersWithinTolerance) {
  EXPECT_TRUE(loosely_equal(json(1.00005), json(1)));
  EXPECT_FALSE(loosely_equal(json(1.001), json(1)));
  EXPECT_TRUE(loosely_equal(json::array({1, 2.00001}), json::array({1, 2})));
  EXPECT_FALSE(loosely_equal(json::array({1, 2}), json::array({1, 2, 3})));
  EXPECT_FALSE(loosely_equal(json("1"), json(1)));
  EXPECT_TRUE(loosely_equal(json{{"a", 1}}, json{{"a", 1.00001}}));
}

// size_given records whether a size was asked for; here --width alone sets it.
TEST(Options, ParsesAndRejects) {
  std::string error;
  auto o = parse_options(
      {"--headless", "--script", "s.json", "--width", "300", "--frame-time", "0.02"}, error);
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->width, 300);
  EXPECT_TRUE(o->size_given);
  EXPECT_DOUBLE_EQ(o->frame_time, 0.02);
  // Without --width or --height the viewer picks its own window size.
  auto bare = parse_options({"--scene", "demo"}, error);
  ASSERT_TRUE(bare);
  EXPECT_FALSE(bare->size_given);
  // A value that is no number, a missing value, a frame time of zero, --headless on its own and an
  // unknown option must each be refused.
  const std::vector<std::vector<std::string>> bad = {
      {"--width", "abc"}, {"--width"}, {"--frame-time", "0"}, {"--headless"}, {"--what"}};
  for (auto& args : bad) {
    // Cleared for each case, so that a message left by the one before cannot satisfy the check
    // below.
    error.clear();
    EXPECT_FALSE(parse_options(args, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace bq

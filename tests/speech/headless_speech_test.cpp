// Speech through the headless runner, as `bellquist --headless --speech-wav DIR`
// runs it: what the speech controller says lands in DIR as WAV files of speech.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/component_catalogue.h"
#include "app/headless_run.h"
#include "platform/content/reflection.h"
#include "tests/services/temp_folder.h"
#include "tests/speech_service/wav_read.h"

namespace bq::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Rooted at BQ_SOURCE_DIR, not at the folder the test happens to be started from.
const fs::path scene_file = fs::path(BQ_SOURCE_DIR) / "tests/speech/fixtures/speech_toggles.json";

// Writes the steps to a script file in dir, adds the headless options after the caller's own and
// returns the exit code of the run. Options that do not parse give -1, so a caller expecting 0
// fails as well.
int run(const temp_folder& dir, const json& steps, std::vector<std::string> args,
        std::ostringstream& out, std::ostringstream& err) {
  class_registry classes;
  register_all_components(classes);
  fs::path script = dir / "script.json";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the runner opens the script.
  std::ofstream(script) << json{{"scene", scene_file.string()}, {"steps", steps}}.dump();
  args.insert(args.end(), {"--headless", "--script", script.string(), "--content",
                           (fs::path(BQ_SOURCE_DIR) / "content").string()});
  std::string error;
  auto o = parse_options(args, error);
  EXPECT_TRUE(o) << error;
  return o ? run_headless(*o, classes, out, err) : -1;
}

// Builds the script step that calls a method of the speech controller by name. call("play_obj",
// {"Heart"}) passes one argument; call("play") passes an empty list.
json call(const char* method, json args = json::array()) {
  return {{"call",
           {{"object", "Canvas"},
            {"component", "TTSDemoSceneManager"},
            {"method", method},
            {"args", args}}}};
}

TEST(HeadlessSpeech, APartNameAndTheDescriptionBecomeWavFilesOfSpeech) {
  temp_folder dir;
  std::ostringstream out, err;
  // The first frame lets the controller start. play_obj then speaks the name it is given and play
  // reads the description label, which should make two utterances in that order.
  json steps = {
      {{"frames", 1}}, call("play_obj", {"Heart"}), {{"wait", 1.0}}, call("play"), {{"wait", 2.0}}};
  ASSERT_EQ(run(dir, steps, {"--speech-wav", (dir / "wav").string()}, out, err), 0) << err.str();

  EXPECT_EQ(temp_folder::listing_of(dir / "wav"),
            (std::vector<std::string>{"speech-0001.wav", "speech-0002.wav"}));
  wav heart = read_wav(dir / "wav" / "speech-0001.wav");
  ASSERT_TRUE(heart.valid);
  EXPECT_GT(heart.seconds(), 0.25);
  EXPECT_LT(heart.seconds(), 1.5);
  // A silent file could pass the two length checks, so loudness is checked too.
  EXPECT_GT(rms(heart.samples), 1000);
  wav description = read_wav(dir / "wav" / "speech-0002.wav");
  ASSERT_TRUE(description.valid);
  // The description is measured against the name rather than in seconds, so the fixture's text can
  // change as long as it takes longer to say than one word.
  EXPECT_GT(description.seconds(), heart.seconds());
  EXPECT_GT(rms(description.samples), 1000);
}

// The shipped scenario as `bellquist --headless --scene model --script
// content/scenarios/model_speech.json --speech-wav DIR` runs it: names are
// armed from the details panel and a tap on the stomach selects it.
TEST(HeadlessSpeech, ArmedNamesMakeTheSelectedPartsNameAWavOfSpeech) {
  temp_folder dir;
  std::ostringstream out, err;
  class_registry classes;
  register_all_components(classes);
  const fs::path content = fs::path(BQ_SOURCE_DIR) / "content";
  std::string error;
  auto o = parse_options({"--headless", "--scene", "model", "--script",
                          (content / "scenarios/model_speech.json").string(), "--speech-wav",
                          (dir / "wav").string(), "--content", content.string()},
                         error);
  ASSERT_TRUE(o) << error;
  ASSERT_EQ(run_headless(*o, classes, out, err), 0) << out.str() << err.str();

  // Arming the names says nothing, so the single file comes from the selection.
  EXPECT_EQ(temp_folder::listing_of(dir / "wav"), (std::vector<std::string>{"speech-0001.wav"}));
  wav name = read_wav(dir / "wav" / "speech-0001.wav");
  ASSERT_TRUE(name.valid);
  // "Stomach": two syllables and the pause after them.
  EXPECT_GT(name.seconds(), 0.3);
  EXPECT_LT(name.seconds(), 1.5);
  EXPECT_GT(rms(name.samples), 1000);
}

TEST(HeadlessSpeech, WithoutAWavFolderNothingIsWritten) {
  temp_folder dir;
  std::ostringstream out, err;
  json steps = {{{"frames", 1}}, call("play_obj", {"Heart"}), {{"wait", 0.5}}};
  ASSERT_EQ(run(dir, steps, {}, out, err), 0) << err.str();
  // The listing covers the whole temporary folder, where run() itself put script.json, so a sound
  // file written beside it would show up here.
  EXPECT_EQ(dir.listing(), (std::vector<std::string>{"script.json"}));
}

}  // namespace
}  // namespace bq::test

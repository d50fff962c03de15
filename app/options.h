// Command-line options of the bellquist executable.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bq {

struct options {
  bool headless = false;
  bool help = false;
  bool verbose = false;  // the viewer's diagnostic log on the terminal too
  std::string scene;     // name under the content folder's scenes/, or a file
  std::string script;    // scenario file for the headless runner
  std::string content_dir;
  // The runner's screen in pixels; the viewer's window in points when given.
  int width = 1080;
  int height = 2340;
  bool size_given = false;  // --width or --height was on the command line
  double frame_time = 1.0 / 60.0;
  // Folder the speech goes to as numbered WAV files instead of the sound device.
  std::string speech_wav;
};

// Parses argv; on a bad argument returns nothing and writes why to `error`.
std::optional<options> parse_options(const std::vector<std::string>& args, std::string& error);
// The --help text; the scenario steps come from the runner's own table.
std::string usage_text();

}  // namespace bq

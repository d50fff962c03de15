/*
 * Turns the command line into an options value and builds the --help text. Arguments are read from
 * left to right, a repeated option replaces the earlier value, and the first bad one ends the
 * parse with a message. The help text joins two fixed pieces around the step list that
 * scenario_runner builds from its own table, so a new step shows up without an edit here.
 */
#include "app/options.h"

#include <charconv>

#include "app/scenario_runner.h"

namespace bq {

std::string usage_text() {
  return R"(usage: bellquist [options]

Without --headless the viewer opens a window on the scene (default "model"): the
left mouse button is a finger, a right-button drag pans, the wheel zooms and
Escape is the back key. It needs a display; without one, use --headless. Its
diagnostic log goes to $XDG_STATE_HOME/bellquist/viewer.log (by default
~/.local/state/bellquist/viewer.log), new each run.

  --headless            run a scenario script without a window (the runner)
  --scene NAME|FILE     scene to load: a name under content/scenes/ or a .json file
                        (default: the script's "scene", else "model")
  --script FILE         scenario script for --headless (JSON, see below)
  --width N --height N  the runner's screen size in pixels (default 1080 x 2340);
                        the viewer's window size in points (default 540 x 1170)
  --frame-time S        seconds per frame (default 1/60)
  --content DIR         content folder (default: the one the build came from)
  --speech-wav DIR      write what is spoken into DIR as speech-0001.wav, speech-0002.wav, ...
                        instead of playing it (the runner otherwise plays it nowhere)
  --verbose             the viewer's diagnostic log on the terminal as well
  --help                this text

A script is {"scene": optional, "steps": [...]}; each step is an object with one key:
)" + scenario_runner::steps_help() +
         R"(
The runner prints one JSON line per get, expect and log step and a final line
"N passed, N failed". Exit status: 0 all passed, 1 an expectation failed, 2 a
content or script error (the message names the file, the step and what is wrong).
)";
}

// Succeeds only when the whole string is a number. std::stod throws on text without a number or
// out of range, while std::from_chars reports both through its error code.
template <class T>
static bool parse_number(const std::string& s, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    try {
      size_t used = 0;
      out = static_cast<T>(std::stod(s, &used));
      // "0.5s" uses 3 of its 4 characters and is refused.
      return used == s.size();
    } catch (...) {
      return false;
    }
  } else {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc{} && r.ptr == s.data() + s.size();
  }
}

std::optional<options> parse_options(const std::vector<std::string>& args, std::string& error) {
  options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as it stands, even one that begins with dashes, and moves i past it
    // so that the loop does not read it as an option.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (a == "--script") {
      if (!value(o.script)) return std::nullopt;
    } else if (a == "--content") {
      if (!value(o.content_dir)) return std::nullopt;
    } else if (a == "--speech-wav") {
      if (!value(o.speech_wav)) return std::nullopt;
    } else if (a == "--width" || a == "--height") {
      if (!value(v)) return std::nullopt;
      // The number is written straight into the options before its range is checked; a refused
      // value goes no further, since the whole set is dropped on return.
      int& dst = a == "--width" ? o.width : o.height;
      // Lets a caller tell a size that was asked for from the defaults, even when the numbers are
      // the same.
      o.size_given = true;
      if (!parse_number(v, dst) || dst < 16 || dst > 16384) {
        error = a + " takes a whole number of pixels from 16 to 16384, not \"" + v + "\"";
        return std::nullopt;
      }
    } else if (a == "--frame-time") {
      if (!value(v)) return std::nullopt;
      // Written as !(x > 0) so that NaN, which std::stod accepts, is refused too: every ordered
      // comparison with NaN is false.
      if (!parse_number(v, o.frame_time) || !(o.frame_time > 0) || o.frame_time > 1) {
        error = "--frame-time takes seconds above 0 and at most 1, not \"" + v + "\"";
        return std::nullopt;
      }
    } else {
      error = "unknown argument \"" + a + "\" (see --help)";
      return std::nullopt;
    }
  }
  // Checked after the loop because --script may come before or after --headless. Asking for help
  // lifts the requirement.
  if (o.headless && o.script.empty() && !o.help) {
    error = "--headless needs --script FILE";
    return std::nullopt;
  }
  return o;
}

}  // namespace bq

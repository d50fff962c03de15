#include "app/viewer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "app/scene_files.h"
#include "app/scene_summary.h"
#include "app/viewer_log.h"
#include "platform/backends/desktop/user_folders.h"
#include "platform/backends/sdl/sdl_audio_sink.h"
#include "platform/core/log.h"
#include "platform/scene/lookup_trace.h"

namespace bq {

namespace {

// Refresh rate assumed where the display does not say.
constexpr int fallback_refresh_rate = 60;

// A variable set to nothing counts as unset. SDL_VIDEODRIVER counts as well, since it can pick an
// SDL driver that needs neither display server.
bool display_named() {
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* s = std::getenv(v); s && *s) return true;
  return false;
}

void no_window(std::ostream& err, const std::string& why) {
  err << "bellquist: cannot open the viewer's window (" << why
      << "); to run a scene without a display use build/bellquist --headless --script FILE\n";
}

// The sound device, tried once at start so that a machine without one hears
// about it at once, and the audio library's own complaints meanwhile go to
// `library_noise`. Without a device, speech is made and discarded. The line
// saying so goes to the log, and to `err` unless the log is on the terminal.
std::unique_ptr<audio_sink> open_speaker(std::ostream& err, bool log_shown,
                                         std::FILE* library_noise) {
  // The rate only matters for the try: speech opens the device at its own.
  constexpr int trial_rate = 22050;
  std::string why;
  {
    stderr_diversion quiet(library_noise);
    auto device = std::make_unique<sdl_audio_sink>();
    if (device->open(trial_rate, why)) {
      device->close();
      return device;
    }
  }
  std::string line = "speech: " + why + "; speech is synthesized and discarded";
  if (!log_shown) err << line << "\n";
  log(line);
  return std::make_unique<discarding_audio_sink>();
}

double seconds_between(uint64_t from, uint64_t to) {
  return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

viewer::viewer(std::unique_ptr<gles_renderer> renderer, sdl_window_context& window,
               const options& o, const class_registry& classes, std::unique_ptr<audio_sink> speaker)
    : renderer_(std::move(renderer)),
      window_(&window),
      services_(engine_, classes, o.content_dir),
      first_frame_time_(o.frame_time) {
  engine_.set_renderer(renderer_.get());
  engine_.set_input_source(&input_);
  install_speech(engine_, o.speech_wav, std::move(speaker), services_.speech);
  fit_screen();
}

std::unique_ptr<viewer> viewer::open(const options& o, const class_registry& classes,
                                     std::ostream& err, int& status, std::FILE* library_noise) {
  status = 1;
  if (!display_named()) {
    no_window(err, "no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    return nullptr;
  }
  std::string error;
  auto window = sdl_window_context::create("Bellquist", o.size_given ? o.width : default_width,
                                           o.size_given ? o.height : default_height, error);
  if (!window) {
    no_window(err, error);
    return nullptr;
  }
  sdl_window_context& w = *window;
  auto renderer = gles_renderer::create(std::move(window), error);
  if (!renderer) {
    no_window(err, error);
    return nullptr;
  }
  // Speech written to WAV files needs no sound device.
  auto speaker = o.speech_wav.empty() ? open_speaker(err, o.verbose, library_noise) : nullptr;
  std::unique_ptr<viewer> v(new viewer(std::move(renderer), w, o, classes, std::move(speaker)));
  v->scene_file_ = scene_path(o, o.scene.empty() ? default_scene : o.scene);
  if (!load_scene_into(v->engine_, v->scene_file_, classes, err)) {
    status = 2;
    return nullptr;
  }
  status = 0;
  return v;
}

void viewer::fit_screen() {
  window_size s = window_->size();
  // At least 1, so a drawable of no pixels never gives the screen a zero size.
  engine_.screen.width = std::max(1, s.drawable_width);
  engine_.screen.height = std::max(1, s.drawable_height);
  if (float dpi = window_->dpi(); dpi > 0) engine_.screen.dpi = dpi;
  input_.set_window_size(s.width, s.height, s.drawable_width, s.drawable_height);
}

void viewer::pace(uint64_t frame_start) const {
  int hz = window_->refresh_rate();
  // At 60 Hz the period is 16.67 ms: a frame that took 5 ms leaves 11.67, cut to a delay of 11
  // whole milliseconds.
  double left = 1.0 / (hz > 0 ? hz : fallback_refresh_rate) -
                seconds_between(frame_start, SDL_GetPerformanceCounter());
  if (left > 0) SDL_Delay(static_cast<uint32_t>(left * 1000));
}

bool viewer::frame() {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (ev.type == SDL_QUIT) closed_ = true;
    if (ev.type == SDL_WINDOWEVENT && ev.window.windowID == window_->window_id()) {
      if (ev.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
      // Every change of size or display arrives as a window event; the events after it map anew.
      fit_screen();
    }
    input_.handle(ev);
  }
  if (closed_ || engine_.quit_requested()) return false;
  // A minimized window shows nothing: wait for it to come back instead of spinning.
  if (window_->minimized()) {
    // Given no event to fill, SDL leaves the one that ends the wait in the queue, for the next
    // call to poll.
    SDL_WaitEventTimeout(nullptr, 100);
    return true;
  }
  uint64_t now = SDL_GetPerformanceCounter();
  double dt = last_frame_start_ ? seconds_between(last_frame_start_, now) : first_frame_time_;
  last_frame_start_ = now;
  // Minimized turns return before last_frame_start_ is updated, so the first frame after 5 s
  // minimized measures 5 s and steps 0.1.
  engine_.step(std::min(dt, max_frame_time));
  if (!window_->vsync()) pace(now);
  return true;
}

void viewer::run() {
  while (frame()) {
  }
  engine_.quit();
}

int run_viewer(const options& o, const class_registry& classes, std::ostream& out,
               std::ostream& err) {
  // A long-running viewer only echoes its log: to the file, and with --verbose to the terminal.
  platform_log().keep_lines(false);
  stop_trace().keep(false);
  std::string why;
  auto log_file =
      viewer_log::open(user_folder(user_folder_kind::state) / application_folder_name, why);
  if (!log_file) err << "bellquist: " << why << "; the diagnostic log goes nowhere\n";
  if (o.verbose) platform_log().echo_to(stdout);
  // With --verbose the libraries' own complaints stay on the terminal too.
  std::FILE* library_noise = log_file && !o.verbose ? log_file->stream() : nullptr;
  int status = 0;
  auto v = viewer::open(o, classes, err, status, library_noise);
  if (!v) return status;
  const scene& shown = v->engine().scene();
  log(describe_scene(shown, v->scene_file().string(), true));
  out << describe_scene(shown, v->scene_file().string(), false) << " (" << v->engine().screen.width
      << "x" << v->engine().screen.height << " pixels, " << v->engine().renderer().name() << ")\n";
  if (log_file && !o.verbose)
    out << "diagnostic log: " << log_file->file().string() << " (--verbose shows it here)\n";
  out << std::flush;
  v->run();
  return 0;
}

}  // namespace bq

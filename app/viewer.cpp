/*
 * Opens a window on a scene and runs it frame by frame at the display's pace. Opening builds the
 * window, the renderer and the viewer, then loads the scene, and a failure on the way ends it with
 * a status for the caller. Each frame passes the waiting events to the input and refits the screen
 * on window events before it steps the engine, so the scene sees the current input and size. A
 * close event or the engine's own quit request ends the loop.
 */
#include "app/viewer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "app/scene_files.h"
#include "app/scene_summary.h"
#include "platform/core/log.h"
#include "platform/services/sdl_audio_sink.h"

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
      << "); to run a scene without a display use bellquist --headless --script FILE\n";
}

double seconds_between(uint64_t from, uint64_t to) {
  return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

// Members initialize in the order the header declares them, so engine_ exists when services_ takes
// it. Renderer, input and screen size are all in place before open loads the scene.
viewer::viewer(std::unique_ptr<gles_renderer> renderer, sdl_window_context& window,
               const options& o, const class_registry& classes)
    : renderer_(std::move(renderer)),
      window_(&window),
      services_(engine_, classes, o.content_dir),
      first_frame_time_(o.frame_time) {
  engine_.set_renderer(renderer_.get());
  engine_.set_input_source(&input_);
  install_speech(engine_, o.speech_wav, std::make_unique<sdl_audio_sink>(), services_.speech);
  fit_screen();
}

std::unique_ptr<viewer> viewer::open(const options& o, const class_registry& classes,
                                     std::ostream& err, int& status) {
  // Holds for each early return up to the scene load, which sets its own status.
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
  // Taken before the move, which leaves `window` null; the object itself stays where it is.
  sdl_window_context& w = *window;
  auto renderer = gles_renderer::create(std::move(window), error);
  if (!renderer) {
    no_window(err, error);
    return nullptr;
  }
  std::unique_ptr<viewer> v(new viewer(std::move(renderer), w, o, classes));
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
  int status = 0;
  auto v = viewer::open(o, classes, err, status);
  if (!v) return status;
  platform_log().echo_to(stdout);
  platform_log().keep_lines(false);
  out << describe_scene(v->engine().scene(), v->scene_file().string()) << " ("
      << v->engine().screen.width << "x" << v->engine().screen.height << " pixels, "
      << v->engine().renderer().name() << ")" << std::endl;
  v->run();
  return 0;
}

}  // namespace bq

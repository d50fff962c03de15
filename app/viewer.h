// The desktop viewer: a window on a scene, driven by the mouse, a touch screen
// and the keyboard, one frame per display refresh with the real frame time.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>

#include "app/desktop_services.h"
#include "app/options.h"
#include "platform/backends/gl/gles_renderer.h"
#include "platform/backends/sdl/sdl_input.h"
#include "platform/backends/sdl/sdl_window_context.h"
#include "platform/engine.h"

namespace bq {

class class_registry;

class viewer {
 public:
  // Longer frames (a stall, a window being dragged) run as this long, so the scene never jumps.
  static constexpr double max_frame_time = 0.1;
  // The window without --width/--height, in points: a phone held upright, at half its pixels.
  static constexpr int default_width = 540;
  static constexpr int default_height = 1170;

  // Opens a window on the options' scene. Without a display, a window or a GL
  // context says so on `err` in one line and sets `status` to 1; a scene that
  // does not load reports its problems and sets 2. nullptr in both cases.
  // Without a sound device it says so on `err` in one line and goes on; what
  // the audio library prints while it looks for one goes to `library_noise`
  // when given.
  static std::unique_ptr<viewer> open(const options& o, const class_registry& classes,
                                      std::ostream& err, int& status,
                                      std::FILE* library_noise = nullptr);

  // Runs one frame: takes the window's events, fits the screen to the window and
  // steps the engine by the time since the last frame. Returns false, without
  // stepping, once the window was closed or the scene asked to quit.
  bool frame();
  // Runs frames until then, and tells the scene that the application is ending.
  void run();

  bq::engine& engine() { return engine_; }
  sdl_window_context& window() { return *window_; }
  const std::filesystem::path& scene_file() const { return scene_file_; }

 private:
  viewer(std::unique_ptr<gles_renderer> renderer, sdl_window_context& window, const options& o,
         const class_registry& classes, std::unique_ptr<audio_sink> speaker);
  // The screen is the window's drawable; mouse positions scale from points to it.
  void fit_screen();
  // Without vsync, waits out the rest of the display's refresh period from `frame_start`.
  void pace(uint64_t frame_start) const;

  // Declared first: it outlives the engine that points at it.
  std::unique_ptr<gles_renderer> renderer_;
  sdl_window_context* window_;  // owned by the renderer
  bq::engine engine_;
  sdl_input input_;
  desktop_services services_;
  std::filesystem::path scene_file_;
  double first_frame_time_;
  uint64_t last_frame_start_ = 0;
  bool closed_ = false;
};

// The viewer as main starts it: opens it on the options' scene, says what it
// shows and runs it until it is closed. Returns the exit status.
int run_viewer(const options& o, const class_registry& classes, std::ostream& out,
               std::ostream& err);

}  // namespace bq

// What draws a scene. The null backend keeps only what was asked of it, so
// behaviour runs the same with or without a screen.
//
// A backend (the GL renderer in platform/backends/gl) supplies:
//   render()        every active camera's view of the scene, in camera depth order
//   finish_frame()  the frame closed after the GUI pass, and shown where there is a window
//   immediate()     screen-pixel drawing for post-render hooks, or nullptr
//   capture()       the last frame's pixels, or false where it draws none
//   name()          what it is, for the start-up line and error messages
#pragma once

#include <cstdint>
#include <string>

#include "platform/render/immediate_recorder.h"
#include "platform/render/texture.h"

namespace bq {

class scene;
struct screen_info;

class render_backend {
 public:
  virtual ~render_backend() = default;
  // Draws the scene's cameras; the frame stays open for the post-render and GUI passes.
  virtual void render(scene& s, const screen_info& screen) = 0;
  // Closes the frame the last render opened and shows it where there is a window.
  virtual void finish_frame() {}
  // Where post-render hooks draw in screen pixels; nullptr where nothing can be drawn.
  virtual immediate_draw* immediate() { return nullptr; }
  // The last drawn frame; false where the backend draws no pixels.
  virtual bool capture(texture& out) { return false; }
  virtual std::string name() const = 0;
};

class null_backend : public render_backend {
 public:
  void render(scene&, const screen_info&) override {
    ++frames_drawn;
    recorded.begin_frame();
  }
  void finish_frame() override { recorded.end_frame(); }
  immediate_draw* immediate() override { return &recorded; }
  std::string name() const override { return "null"; }
  int64_t frames_drawn = 0;
  immediate_recorder recorded;
};

}  // namespace bq

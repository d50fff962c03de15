// What draws a scene. The null backend keeps only what was asked of it, so
// behaviour runs the same with or without a screen.
#pragma once

#include <cstdint>
#include <string>

#include "platform/render/texture.h"

namespace bq {

class scene;
struct screen_info;

class render_backend {
 public:
  virtual ~render_backend() = default;
  virtual void render(scene& s, const screen_info& screen) = 0;
  // The last drawn frame; false where the backend draws no pixels.
  virtual bool capture(texture& out) { return false; }
  virtual std::string name() const = 0;
};

class null_backend : public render_backend {
 public:
  void render(scene&, const screen_info&) override { ++frames_drawn; }
  std::string name() const override { return "null"; }
  int64_t frames_drawn = 0;
};

}  // namespace bq

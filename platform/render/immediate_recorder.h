// Immediate drawing kept as data, for the null backend: behaviour runs and tests
// without a screen can read back what a post-render hook drew this frame.
#pragma once

#include <vector>

#include "platform/render/immediate_draw.h"

namespace bq {

class immediate_recorder : public immediate_draw {
 public:
  // The scene is drawn: strips from earlier frames are forgotten.
  void begin_frame() {
    strips.clear();
    open_ = true;
  }
  void end_frame() { open_ = false; }

  void triangle_strip(std::span<const immediate_vertex> vertices) override {
    if (open_ && vertices.size() >= 3) strips.emplace_back(vertices.begin(), vertices.end());
  }

  std::vector<std::vector<immediate_vertex>> strips;  // of the current or last frame

 private:
  bool open_ = false;
};

}  // namespace bq

// The size of the screen the scene is shown on, in pixels.
#pragma once

namespace bq {

struct screen_info {
  int width = 1080;
  int height = 2340;
  float dpi = 420;
};

}  // namespace bq

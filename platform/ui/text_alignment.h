// Where text sits in its label's rectangle: one of three rows and three columns.
#pragma once

namespace bq {

enum class text_alignment {
  upper_left,
  upper_center,
  upper_right,
  middle_left,
  middle_center,
  middle_right,
  lower_left,
  lower_center,
  lower_right
};

// Horizontal and vertical fractions of the rectangle the text lines up with:
// x 0 left, 0.5 centre, 1 right; y 0 bottom, 0.5 middle, 1 top.
struct alignment_point {
  float x, y;
};
constexpr alignment_point alignment_of(text_alignment a) {
  int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace bq

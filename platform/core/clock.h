// The frame clock. Nothing in the engine reads wall time: whoever runs the frame
// loop advances this clock by a frame time, so tests step it by hand.
#pragma once

#include <cstdint>

namespace bq {

class frame_clock {
 public:
  // Starts a new frame that lasted `seconds` of unscaled time.
  void advance(double seconds) {
    unscaled_delta_ = seconds;
    delta_ = seconds * time_scale;
    unscaled_time_ += seconds;
    time_ += delta_;
    ++frame_count_;
  }

  float delta_time() const { return static_cast<float>(delta_); }
  float unscaled_delta_time() const { return static_cast<float>(unscaled_delta_); }
  float time() const { return static_cast<float>(time_); }
  float unscaled_time() const { return static_cast<float>(unscaled_time_); }
  // Kept in double so waits that add up many small frames land on the frame they should.
  double precise_time() const { return time_; }
  double precise_unscaled_time() const { return unscaled_time_; }
  int64_t frame_count() const { return frame_count_; }

  float time_scale = 1.0f;

 private:
  double delta_ = 0, unscaled_delta_ = 0, time_ = 0, unscaled_time_ = 0;
  int64_t frame_count_ = 0;
};

}  // namespace bq

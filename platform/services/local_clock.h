// The date and time of day where the user is, for what shows or names things
// by the calendar (a date on screen, a dated file name). The frame loop never
// reads it: the engine's default is a clock stopped at a fixed time.
#pragma once

namespace bq {

struct local_time {
  int year = 2000, month = 1, day = 1;  // month 1-12, day 1-31
  int hour = 0, minute = 0, second = 0;
  bool operator==(const local_time&) const = default;
};

class local_clock {
 public:
  virtual ~local_clock() = default;
  virtual local_time now() const = 0;
};

// Always the time it was set to.
class fixed_clock : public local_clock {
 public:
  explicit fixed_clock(local_time t = {}) : time(t) {}
  local_time now() const override { return time; }

  local_time time;
};

}  // namespace bq

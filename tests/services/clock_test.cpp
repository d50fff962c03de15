/*
 * Checks the local clock from two sides: a fixed clock answers with the time stored in it, and
 * to_local_time turns UTC seconds into calendar fields by the process's TZ variable. The
 * conversion cases set TZ through a scope guard, so one row's zone is gone before the next row
 * starts.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/services/system_local_clock.h"

namespace bq {

void PrintTo(const local_time& t, std::ostream* os) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  *os << buf;
}

namespace {

TEST(FixedClock, TellsTheTimeItWasSet) {
  fixed_clock c({2024, 2, 29, 23, 59, 58});
  const local_clock& clock = c;
  EXPECT_EQ(clock.now(), (local_time{2024, 2, 29, 23, 59, 58}));
  c.time.second = 59;
  EXPECT_EQ(clock.now(), (local_time{2024, 2, 29, 23, 59, 59}));
  EXPECT_EQ(fixed_clock().now(), (local_time{2000, 1, 1, 0, 0, 0}));
}

// Sets TZ for one test and puts the old value back.
class time_zone {
 public:
  explicit time_zone(const char* tz) {
    // The text is copied because setenv may invalidate the pointer getenv gave. An unset TZ leaves
    // old_ empty, which the destructor tells apart from a TZ set to an empty string.
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  ~time_zone() {
    if (old_)
      ::setenv("TZ", old_->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::optional<std::string> old_;
};

TEST(SystemClock, ConvertsToTheLocalTimeZone) {
  struct conversion {
    const char* tz;  // POSIX rules, so no time zone database is needed
    std::time_t utc;
    local_time local;
  };
  // POSIX counts offsets westwards, so EAST-2 is two hours ahead of UTC: 86399 is 23:59:59 on 1
  // January and becomes 01:59:59 on the 2nd.
  const conversion cases[] = {
      {"UTC0", 0, {1970, 1, 1, 0, 0, 0}},
      {"UTC0", 951827696, {2000, 2, 29, 12, 34, 56}},
      {"EAST-2", 86399, {1970, 1, 2, 1, 59, 59}},
      {"WEST+5", 0, {1969, 12, 31, 19, 0, 0}},
      {"HALF-5:30", 951827696, {2000, 2, 29, 18, 4, 56}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.tz) + " " + std::to_string(c.utc));
    time_zone zone(c.tz);
    EXPECT_EQ(to_local_time(c.utc), c.local);
  }
}

}  // namespace
}  // namespace bq

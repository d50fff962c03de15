/*
 * Reads the system time and splits it into local calendar fields.
 */
#include "platform/services/system_local_clock.h"

namespace bq {

local_time to_local_time(std::time_t t) {
  std::tm tm{};
  ::localtime_r(&t, &tm);
  // tm counts years from 1900 and months from 0.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

local_time system_local_clock::now() const { return to_local_time(std::time(nullptr)); }

}  // namespace bq

// The computer's clock in the local time zone (the TZ rules of the process).
#pragma once

#include <ctime>

#include "platform/services/local_clock.h"

namespace bq {

// A point in time, as seconds since 1970 UTC, in local time.
local_time to_local_time(std::time_t t);

class system_local_clock : public local_clock {
 public:
  local_time now() const override;
};

}  // namespace bq

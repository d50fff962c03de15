// Text in double quotes with JSON escapes, so text from content or the user
// shows as one log line whatever it holds.
#pragma once

#include <string>
#include <string_view>

namespace bq {

std::string json_quoted(std::string_view text);

}  // namespace bq

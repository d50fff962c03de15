/*
 * Serializes the text as a JSON string, replacing invalid UTF-8 instead of throwing.
 */
#include "platform/services/json_quoted.h"

#include <nlohmann/json.hpp>

namespace bq {

std::string json_quoted(std::string_view text) {
  using nlohmann::json;
  return json(std::string(text)).dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace bq

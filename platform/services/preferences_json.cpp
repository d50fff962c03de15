/*
 * Converts between the preference map and its JSON text. Encoding sorts each value into the
 * section of its type; decoding uses the section name to choose the type to read, so 3 under
 * "float" comes back as a float. The read helpers return an empty string or a phrase that
 * decode_preferences() completes with the section and key. The first problem ends the decoding.
 */
#include "platform/services/preferences_json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace bq {

using nlohmann::json;

namespace {

constexpr const char* int_section = "int";
constexpr const char* float_section = "float";
constexpr const char* string_section = "string";

json float_json(float v) {
  std::string text = format_number(v);
  // JSON has no number for NaN or the infinities, so these stay text, which read_float() takes
  // back by exact spelling.
  if (!std::isfinite(v)) return text;
  // Through the shortest text, so the file shows 0.1 rather than 0.10000000149011612.
  double d = 0;
  std::from_chars(text.data(), text.data() + text.size(), d);
  return d;
}

std::string read_float(const json& j, float& out) {
  if (j.is_number()) {
    // Anything below half a step past the largest float rounds to a finite float.
    constexpr double limit = double(std::numeric_limits<float>::max()) + 0x1p103;
    double d = j.get<double>();
    // The comparison is strict because a value exactly at the limit lies halfway and would round
    // to infinity.
    if (!(std::abs(d) < limit)) return "is out of the float range";
    out = static_cast<float>(d);
    return {};
  }
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s == "NaN")
      out = std::numeric_limits<float>::quiet_NaN();
    else if (s == "Infinity")
      out = std::numeric_limits<float>::infinity();
    else if (s == "-Infinity")
      out = -std::numeric_limits<float>::infinity();
    else
      return "is not a number";
    return {};
  }
  return "is not a number";
}

std::string read_int(const json& j, int& out) {
  // A number written with a fraction, such as 3.0, is refused here too.
  if (!j.is_number_integer()) return "is not an integer";
  constexpr int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  // An unsigned value is compared as unsigned: read as int64_t, 18446744073709551615 would become
  // -1 and pass the range check.
  bool in_range = j.is_number_unsigned() ? j.get<uint64_t>() <= uint64_t(hi)
                                         : j.get<int64_t>() >= lo && j.get<int64_t>() <= hi;
  if (!in_range) return "is out of the int range";
  out = static_cast<int>(j.get<int64_t>());
  return {};
}

// `out` is set even when a number is refused, so it counts only if the returned text is empty. A
// section that is neither int nor float is taken as string; the caller has already turned away
// unknown names.
std::string read_value(const std::string& section, const json& j, preference_value& out) {
  if (section == int_section) {
    int v = 0;
    auto problem = read_int(j, v);
    out = v;
    return problem;
  }
  if (section == float_section) {
    float v = 0;
    auto problem = read_float(j, v);
    out = v;
    return problem;
  }
  if (!j.is_string()) return "is not a string";
  out = j.get<std::string>();
  return {};
}

}  // namespace

std::string encode_preferences(const preference_map& values) {
  // All three sections are created up front, so an empty one is still written as {}.
  json doc = {{int_section, json::object()},
              {float_section, json::object()},
              {string_section, json::object()}};
  for (auto& [key, value] : values) {
    if (auto* i = std::get_if<int>(&value))
      doc[int_section][key] = *i;
    else if (auto* f = std::get_if<float>(&value))
      doc[float_section][key] = float_json(*f);
    else
      doc[string_section][key] = std::get<std::string>(value);
  }
  // Text that is not UTF-8 is written with replacement characters rather than refused.
  return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

std::string decode_preferences(std::string_view text, preference_map& out) {
  out.clear();
  // The last argument turns exceptions off; bad text gives a discarded value instead.
  json doc = json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) return "not valid JSON";
  if (!doc.is_object()) return "not a JSON object";
  // Entries gather in a separate map, so a problem halfway through leaves `out` empty.
  preference_map read;
  for (auto& [section, entries] : doc.items()) {
    if (section != int_section && section != float_section && section != string_section)
      return "unknown section \"" + section + "\"";
    if (!entries.is_object()) return "section \"" + section + "\" is not an object";
    for (auto& [key, j] : entries.items()) {
      preference_value v;
      if (auto problem = read_value(section, j, v); !problem.empty())
        return section + " \"" + key + "\" " + problem;
      // The map has one entry per key whatever its type, so "zoom" under both "int" and "float" is
      // an error rather than one silently winning.
      if (!read.emplace(key, std::move(v)).second)
        return "\"" + key + "\" appears in more than one section";
    }
  }
  out = std::move(read);
  return {};
}

}  // namespace bq

/*
 * Reads JSON values into engine types and writes them back. Each reader returns an empty string on
 * success or a message on failure, and changes out only on success. Vectors, colours and rotations
 * share read_floats and floats_json, which convert number by number through read_value and
 * float_json, while materials and meshes are looked up through the resolve_context and written by
 * name.
 */
#include "platform/content/field_codec.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "platform/content/mesh_reference.h"
#include "platform/core/log.h"

namespace bq {

using nlohmann::json;

std::string describe_json(const json& v) {
  switch (v.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "a boolean";
    case json::value_t::string:
      return "a string";
    case json::value_t::array:
      // The length is given because a wrong count is one of the mistakes read_floats reports.
      return "an array of " + std::to_string(v.size());
    case json::value_t::object:
      return "an object";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
      return "a number";
    default:
      return "binary data";
  }
}

std::string read_value(const json& j, bool& out) {
  if (!j.is_boolean()) return "expected true or false, got " + describe_json(j);
  out = j.get<bool>();
  return {};
}

std::string read_value(const json& j, int32_t& out) {
  constexpr double lo = INT32_MIN, hi = INT32_MAX;
  if (!j.is_number()) return "expected a whole number, got " + describe_json(j);
  double d = j.get<double>();
  // A number written with a decimal point passes if it has no fraction: 3.0 reads as 3, 3.5 is
  // refused.
  if (j.is_number_float() && std::floor(d) != d) return "expected a whole number, got " + j.dump();
  // Must come before the casts, since converting a double outside the range of int32_t is
  // undefined. Unsigned values are compared as integers, the rest as doubles, which hold both
  // limits exactly: 2147483648 is refused and -2147483648 accepted.
  if (j.is_number_unsigned() ? j.get<uint64_t>() > INT32_MAX : (d < lo || d > hi))
    return "whole number " + j.dump() + " is out of range";
  out = j.is_number_float() ? static_cast<int32_t>(d) : static_cast<int32_t>(j.get<int64_t>());
  return {};
}

std::string read_value(const json& j, double& out) {
  if (!j.is_number()) return "expected a number, got " + describe_json(j);
  out = j.get<double>();
  return {};
}

std::string read_value(const json& j, float& out) {
  double d = 0;
  if (auto error = read_value(j, d); !error.empty()) return error;
  // Tested while still a double, because narrowing a value beyond the float range is undefined.
  // 1e39 is refused; 1e-50 passes and becomes 0.
  if (std::fabs(d) > FLT_MAX) return "number " + j.dump() + " is out of range";
  out = static_cast<float>(d);
  return {};
}

std::string read_value(const json& j, std::string& out) {
  if (!j.is_string()) return "expected a string, got " + describe_json(j);
  out = j.get<std::string>();
  return {};
}

// Parses the float's decimal text instead of widening the float, since 0.1f widened would be
// written as 0.10000000149011612.
json float_json(float v) { return std::strtod(format_number(v).c_str(), nullptr); }

// Reads an array of between min_n and max_n numbers into out.
static std::string read_floats(const json& j, float* out, std::size_t min_n, std::size_t max_n,
                               const char* shape) {
  // Each failure names the whole shape, so [1, "a"] read as a vec2 reports "expected [x, y], got
  // an array of 2".
  auto fail = [&] { return std::string("expected ") + shape + ", got " + describe_json(j); };
  if (!j.is_array() || j.size() < min_n || j.size() > max_n) return fail();
  // max_n must not exceed the 4 numbers held here. Collecting them first keeps out unchanged when
  // a later element fails.
  float v[4];
  for (std::size_t i = 0; i < j.size(); ++i)
    if (!read_value(j[i], v[i]).empty()) return fail();
  std::copy(v, v + j.size(), out);
  return {};
}

static json floats_json(std::initializer_list<float> v) {
  auto a = json::array();
  for (float f : v) a.push_back(float_json(f));
  return a;
}

std::string field_codec<vec2>::read(const json& j, vec2& out, resolve_context&) {
  float v[2];
  auto error = read_floats(j, v, 2, 2, "[x, y]");
  if (error.empty()) out = {v[0], v[1]};
  return error;
}
json field_codec<vec2>::write(const vec2& v) { return floats_json({v.x, v.y}); }

std::string field_codec<vec3>::read(const json& j, vec3& out, resolve_context&) {
  float v[3];
  auto error = read_floats(j, v, 3, 3, "[x, y, z]");
  if (error.empty()) out = {v[0], v[1], v[2]};
  return error;
}
json field_codec<vec3>::write(const vec3& v) { return floats_json({v.x, v.y, v.z}); }

std::string field_codec<vec4>::read(const json& j, vec4& out, resolve_context&) {
  float v[4];
  auto error = read_floats(j, v, 4, 4, "[x, y, z, w]");
  if (error.empty()) out = {v[0], v[1], v[2], v[3]};
  return error;
}
json field_codec<vec4>::write(const vec4& v) { return floats_json({v.x, v.y, v.z, v.w}); }

std::string field_codec<color>::read(const json& j, color& out, resolve_context&) {
  // read_floats writes only as many numbers as the array has, so the 1 set here stays as alpha
  // when [r, g, b] is given.
  float v[4] = {0, 0, 0, 1};
  auto error = read_floats(j, v, 3, 4, "[r, g, b] or [r, g, b, a]");
  if (error.empty()) out = {v[0], v[1], v[2], v[3]};
  return error;
}
json field_codec<color>::write(const color& c) { return floats_json({c.r, c.g, c.b, c.a}); }

std::string field_codec<quat>::read(const json& j, quat& out, resolve_context&) {
  const char* shape = R"(Euler angles [x, y, z] or {"quat": [x, y, z, w]})";
  float v[4];
  // An array is taken as Euler angles and needs exactly three numbers; a quaternion must be named
  // by its key, so four bare numbers are refused.
  if (j.is_array()) {
    auto error = read_floats(j, v, 3, 3, shape);
    if (error.empty()) out = quat::euler(v[0], v[1], v[2]);
    return error;
  }
  // Besides refusing extra keys, this guarantees that "quat" exists: operator[] on a const JSON
  // object requires the key to be there.
  if (!j.is_object() || j.size() != 1 || !j.contains("quat"))
    return std::string("expected ") + shape + ", got " + describe_json(j);
  if (auto error = read_floats(j["quat"], v, 4, 4, "[x, y, z, w]"); !error.empty())
    return "quat: " + error;
  quat q{v[0], v[1], v[2], v[3]};
  // dot gives the squared length, so the limit is a length of about 1e-6, below which normalizing
  // would divide by almost zero. Longer values need not be of unit length: [0, 0, 0, 2] becomes
  // [0, 0, 0, 1].
  if (dot(q, q) < 1e-12f) return "quat: a rotation cannot have zero length";
  out = q.normalized();
  return {};
}
// Writes the quaternion form even for a rotation that was read from Euler angles.
json field_codec<quat>::write(const quat& q) {
  return {{"quat", floats_json({q.x, q.y, q.z, q.w})}};
}

std::string field_codec<std::shared_ptr<material>>::read(const json& j,
                                                         std::shared_ptr<material>& out,
                                                         resolve_context& ctx) {
  // Null and an empty name both read as no material, which is a success; a name that find_material
  // does not know is an error.
  if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) {
    out = nullptr;
    return {};
  }
  if (!j.is_string()) return "expected a material name, got " + describe_json(j);
  auto m = ctx.find_material(j.get_ref<const std::string&>());
  if (!m) return "unknown material " + j.dump();
  out = std::move(m);
  return {};
}
json field_codec<std::shared_ptr<material>>::write(const std::shared_ptr<material>& m) {
  // Only the name is kept, so reading it back needs a context that knows a material of that name.
  return m ? json(m->name) : json(nullptr);
}

std::string field_codec<std::shared_ptr<const mesh>>::read(const json& j,
                                                           std::shared_ptr<const mesh>& out,
                                                           resolve_context& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return {};
  }
  // Only null means no mesh here; an empty string goes to find_mesh like other references, unlike
  // an empty material name.
  auto found = find_mesh(ctx, j);
  if (!found.error.empty()) return found.error;
  out = std::move(found.mesh);
  return {};
}
json field_codec<std::shared_ptr<const mesh>>::write(const std::shared_ptr<const mesh>& m) {
  return m ? json(m->name) : json(nullptr);
}

}  // namespace bq

// Writes small glTF files for the content tests: tightly packed accessors in
// one buffer, saved as .gltf with the buffer embedded or as .glb. The JSON is
// open so a test can break it on purpose.
#pragma once

#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/vec.h"

namespace bq::test {

// Packs three bytes into 24 bits and writes them as four digits of six bits, with "=" for digits
// that no byte reaches. The single byte "A" (0x41) gives 16, 16 and two pads: "QQ==".
inline std::string base64(const std::string& bytes) {
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // Where char is signed, a byte above 127 would widen to a negative number and set the upper
    // bits. The cast keeps it within 0 to 255.
    uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 2]);
    out += digits[(n >> 18) & 63];
    out += digits[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? digits[n & 63] : '=';
  }
  return out;
}

inline void write_file(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  // Binary mode keeps newline bytes as they are, which a .glb needs. The temporary stream closes
  // at the end of the statement, so the file is complete on return.
  std::ofstream(file, std::ios::binary) << bytes;
}

// Builds a file from the bottom up: positions() and indices() return accessor numbers for a
// primitive, and mesh() returns the number a node refers to. The buffer entry is added only to the
// copy written out, so the writer can be changed and saved again.
class gltf_writer {
 public:
  nlohmann::json doc = {{"asset", {{"version", "2.0"}}},
                        {"accessors", nlohmann::json::array()},
                        {"bufferViews", nlohmann::json::array()},
                        {"meshes", nlohmann::json::array()},
                        {"nodes", nlohmann::json::array()}};
  std::string bin;

  int positions(const std::vector<vec3>& p) {
    std::vector<float> f;
    for (auto& v : p) f.insert(f.end(), {v.x, v.y, v.z});
    return accessor(f.data(), f.size() * sizeof(float), 5126, "VEC3", p.size());
  }
  // component_type: 5121 (u8), 5123 (u16) or 5125 (u32).
  int indices(const std::vector<uint32_t>& idx, int component_type) {
    // An index must fit the chosen type, as only its low bytes are kept: 300 as u8 would become
    // 44. Copying them from the front of the integer assumes a little-endian machine, which is
    // also glTF's byte order.
    std::string bytes;
    for (uint32_t i : idx) {
      if (component_type == 5121) bytes += static_cast<char>(i);
      if (component_type == 5123) bytes.append(reinterpret_cast<const char*>(&i), 2);
      if (component_type == 5125) bytes.append(reinterpret_cast<const char*>(&i), 4);
    }
    return accessor(bytes.data(), bytes.size(), component_type, "SCALAR", idx.size());
  }
  int mesh(nlohmann::json primitive) {
    doc["meshes"].push_back({{"primitives", nlohmann::json::array({std::move(primitive)})}});
    return static_cast<int>(doc["meshes"].size()) - 1;
  }
  int node(nlohmann::json n) {
    doc["nodes"].push_back(std::move(n));
    return static_cast<int>(doc["nodes"].size()) - 1;
  }

  // The document with the buffer as a data: URI.
  std::string gltf_text() const {
    auto d = doc;
    // A file with nodes alone has no bytes, and glTF does not allow a buffer of length zero, so
    // the entry is left out.
    if (!bin.empty())
      d["buffers"] = {{{"byteLength", bin.size()},
                       {"uri", "data:application/octet-stream;base64," + base64(bin)}}};
    return d.dump();
  }
  std::string glb() const {
    auto d = doc;
    // Without a uri, the first buffer means the binary chunk. The length is the one before
    // padding; glTF allows the chunk to be up to 3 bytes longer.
    d["buffers"] = {{{"byteLength", bin.size()}}};
    std::string text = d.dump();
    while (text.size() % 4) text += ' ';
    std::string data = bin;
    while (data.size() % 4) data += '\0';
    std::string out = "glTF";
    auto u32 = [&](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    u32(2);
    // The total counts the 12-byte header and an 8-byte header per chunk. With 400 bytes of padded
    // text and 72 of data it is 12 + 8 + 400 + 8 + 72 = 500.
    u32(static_cast<uint32_t>(12 + 8 + text.size() + 8 + data.size()));
    u32(static_cast<uint32_t>(text.size()));
    u32(0x4E4F534A);  // JSON
    out += text;
    u32(static_cast<uint32_t>(data.size()));
    u32(0x004E4942);  // BIN
    out += data;
    return out;
  }

 private:
  // Starts each accessor on a multiple of 4, as floats and 32-bit indices need. After 36 bytes of
  // positions and three u8 indices the buffer is at 39, so one zero is added and the next begins
  // at 40.
  int accessor(const void* data, std::size_t size, int component_type, const char* type,
               std::size_t count) {
    while (bin.size() % 4) bin += '\0';
    // Has to come before the append, while the buffer's size is still the offset of the new data.
    doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", bin.size()}, {"byteLength", size}});
    bin.append(static_cast<const char*>(data), size);
    doc["accessors"].push_back({{"bufferView", doc["bufferViews"].size() - 1},
                                {"componentType", component_type},
                                {"type", type},
                                {"count", count}});
    return static_cast<int>(doc["accessors"].size()) - 1;
  }
};

// One node "Tri" holding one triangle with 16-bit indices: the file the
// glTF error cases start from.
inline gltf_writer triangle_file() {
  gltf_writer w;
  int p = w.positions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  int i = w.indices({0, 1, 2}, 5123);
  int m = w.mesh({{"attributes", {{"POSITION", p}}}, {"indices", i}});
  w.node({{"name", "Tri"}, {"mesh", m}});
  return w;
}

// A fresh folder for one test's files.
inline std::filesystem::path test_folder() {
  // Null when no test is running, so this can be called only from a test or its fixture.
  auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  // Parameterised tests have "/" in their names, which would split the folder into nested ones.
  for (char& c : name)
    if (c == '/') c = '_';
  auto dir = std::filesystem::path(::testing::TempDir()) / "bq_content" / name;
  // Clears what an earlier run left behind. A second call in the same test would also delete the
  // files written since the first.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace bq::test

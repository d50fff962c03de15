// Loading a scene to a ready scene, against reading the same files and parsing
// their JSON alone. The benchmark writes its own content: a scene of 300
// objects, each showing one node of a glTF file (external .bin buffer) whose
// 300 meshes hold about 500k triangles between them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/component_catalogue.h"
#include "platform/content/reflection.h"
#include "platform/content/scene_loader.h"
#include "platform/render/mesh_renderer.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int parts = 300;
// A part has 30 * 30 = 900 vertices, which uint16_t indices hold easily; above 255 quads a side
// they would wrap.
constexpr int grid = 29;  // quads per side: 2 * 29 * 29 = 1682 triangles a part

// Fixed names in one temporary folder, so each run of the program overwrites the files of the
// last.
struct content_files {
  fs::path scene, gltf, bin;
};

// Pads bin with zeros to a multiple of 4 first, because glTF wants accessor data aligned to its
// component size: 6 bytes would gain 2 zeros before the values go in.
template <class T>
void append(std::string& bin, const std::vector<T>& values) {
  while (bin.size() % 4) bin += '\0';
  bin.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
}

// Adds a tightly packed accessor over the bytes just appended to bin.
int add_accessor(json& doc, std::size_t offset, std::size_t bytes, int component_type,
                 const char* type, std::size_t count) {
  // Every accessor gets a buffer view of its own, so the view carries the offset and the accessor
  // needs none.
  doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}});
  doc["accessors"].push_back({{"bufferView", doc["bufferViews"].size() - 1},
                              {"componentType", component_type},
                              {"type", type},
                              {"count", count}});
  // glTF refers to accessors by their position in the array, so the index of the one just added is
  // its handle.
  return static_cast<int>(doc["accessors"].size()) - 1;
}

// Appends the values and describes them. The offset is counted back from the end of bin, since
// append may have padded and the old size need not be where the data starts. 2700 floats at 3 per
// element give a count of 900.
template <class T>
int add_data(json& doc, std::string& bin, const std::vector<T>& values, std::size_t per_element,
             int component_type, const char* type) {
  append(bin, values);
  std::size_t bytes = values.size() * sizeof(T);
  return add_accessor(doc, bin.size() - bytes, bytes, component_type, type,
                      values.size() / per_element);
}

// The static is filled on the first call only, so both benchmarks share one set of files and, by
// calling this ahead of their loops, keep the writing out of the timing.
const content_files& files() {
  static const content_files f = [] {
    content_files out;
    fs::path dir = fs::temp_directory_path() / "bq_load_bench";
    fs::create_directories(dir);
    out = {dir / "body.json", dir / "body.gltf", dir / "body.bin"};
    // A brace list of pairs that start with a string becomes a JSON object, other lists an array;
    // the extra braces around the scene's "nodes" make "scenes" an array of one object.
    json doc = {{"asset", {{"version", "2.0"}}}, {"accessors", json::array()},
                {"bufferViews", json::array()},  {"meshes", json::array()},
                {"nodes", json::array()},        {"scenes", {{{"nodes", json::array()}}}}};
    std::string bin;
    json objects = json::array();
    objects.push_back(
        {{"name", "Main Camera"},
         {"position", {0, 1, -10}},
         {"components", {{{"type", "camera"}, {"fields", {{"field_of_view", 40}}}}}}});
    for (int p = 0; p < parts; ++p) {
      std::vector<float> positions, normals, uvs;
      std::vector<uint16_t> indices;
      for (int y = 0; y <= grid; ++y)
        for (int x = 0; x <= grid; ++x) {
          float u = static_cast<float>(x) / grid, v = static_cast<float>(y) / grid;
          // Parts stand one unit apart in rows of 20: part 45 is shifted by 45 % 20 = 5 in x and
          // 45 / 20 = 2 in y. The u * v term bends the patch slightly.
          positions.insert(positions.end(), {u + p % 20, v + p / 20, 0.1f * u * v});
          normals.insert(normals.end(), {0, 0, 1});
          uvs.insert(uvs.end(), {u, v});
        }
      for (int y = 0; y < grid; ++y)
        for (int x = 0; x < grid; ++x) {
          // Vertices were pushed row by row, 30 to a row, so (2, 1) is index 1 * 30 + 2 = 32.
          auto at = [](int x, int y) { return static_cast<uint16_t>(y * (grid + 1) + x); };
          // Two triangles share the diagonal from (x, y) to (x + 1, y + 1), both counter-clockwise
          // seen from +z, the side the normals face.
          indices.insert(indices.end(), {at(x, y), at(x + 1, y), at(x + 1, y + 1), at(x, y),
                                         at(x + 1, y + 1), at(x, y + 1)});
        }
      json attributes = {{"POSITION", add_data(doc, bin, positions, 3, 5126, "VEC3")},
                         {"NORMAL", add_data(doc, bin, normals, 3, 5126, "VEC3")},
                         {"TEXCOORD_0", add_data(doc, bin, uvs, 2, 5126, "VEC2")}};
      int idx = add_data(doc, bin, indices, 1, 5123, "SCALAR");
      std::string name = "Part_" + std::to_string(p);
      doc["meshes"].push_back(
          {{"name", name}, {"primitives", {{{"attributes", attributes}, {"indices", idx}}}}});
      // Each pass adds exactly one mesh and one node, so p is the index of both.
      doc["nodes"].push_back({{"name", name}, {"mesh", p}});
      doc["scenes"][0]["nodes"].push_back(p);
      // The object's mesh entry finds its node by name, so this has to be the same string the node
      // was given.
      objects.push_back({{"name", name},
                         {"template", "part"},
                         {"position", {0, 0, p * 0.01}},
                         {"material", p % 2 ? "Skin" : "Bone"},
                         {"mesh", {{"gltf", "body.gltf"}, {"node", name}}}});
    }
    // Has to follow the loop, since only then is the final size of bin known.
    doc["buffers"] = {{{"byteLength", bin.size()}, {"uri", "body.bin"}}};
    json scene = {
        {"name", "bench"},
        {"materials",
         {{"Skin", {{"shader", "lit"}, {"color", {1, 0.8, 0.7}}}},
          {"Bone", {{"shader", "lit"}, {"color", {0.9, 0.9, 0.8}}}}}},
        {"templates",
         {{"part", {{"components", {{{"type", "mesh_collider"}}}}, {"rotation", {0, 180, 0}}}}}},
        {"objects", objects}};
    // Each stream is a temporary that closes at the end of its statement, so all three files are
    // written out before anyone reads them.
    std::ofstream(out.gltf) << doc.dump();
    std::ofstream(out.bin, std::ios::binary) << bin;
    std::ofstream(out.scene) << scene.dump(1);
    return out;
  }();
  return f;
}

// A file that does not open gives an empty string, which json::parse rejects by throwing.
std::string read_all(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Registering the classes and writing the files happen ahead of the loop, so an iteration times
// load_scene_file alone.
void BM_load_scene(benchmark::State& state) {
  bq::class_registry classes;
  bq::register_all_components(classes);
  const auto& f = files();
  std::size_t triangles = 0;
  for (auto _ : state) {
    auto result = bq::load_scene_file(f.scene, classes);
    if (!result.ok()) {
      state.SkipWithError(result.errors.front().to_string().c_str());
      break;
    }
    // Counting the triangles and destroying the scene stay untimed; without the reset here the
    // scene would be freed at the end of the iteration, with the clock running. The count restarts
    // at zero so that it covers one load, not their sum.
    state.PauseTiming();
    triangles = 0;
    for (auto* r : result.scene->components_of<bq::mesh_renderer>())
      triangles += r->mesh->triangle_count();
    result.scene.reset();
    state.ResumeTiming();
  }
  state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_load_scene)->Unit(benchmark::kMillisecond);

// The baseline: the same three files read whole and the two JSON ones parsed, with nothing built
// from them. Freeing the documents and the buffer falls inside the timing.
void BM_read_and_parse_json(benchmark::State& state) {
  const auto& f = files();
  for (auto _ : state) {
    json scene = json::parse(read_all(f.scene));
    json gltf = json::parse(read_all(f.gltf));
    std::string bin = read_all(f.bin);
    benchmark::DoNotOptimize(scene);
    benchmark::DoNotOptimize(gltf);
    benchmark::DoNotOptimize(bin.data());
  }
}
// The same unit as BM_load_scene, which the ratio relies on, since the reporter keeps times in
// each benchmark's own unit.
BENCHMARK(BM_read_and_parse_json)->Unit(benchmark::kMillisecond);

// Prints the ratio of the two after the usual table.
class ratio_reporter : public benchmark::ConsoleReporter {
 public:
  // Keeps one time per benchmark function, a later run replacing an earlier one, and then prints
  // the table as usual.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs)
      // With repetitions, the mean stands for the runs.
      if (!r.error_occurred && (r.run_type == Run::RT_Iteration || r.aggregate_name == "mean"))
        times[r.run_name.function_name] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ratio_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // A command-line filter can leave either benchmark out; its name is then missing from the map
  // and no ratio is printed. Loading in 30 ms against 20 ms of parsing prints 1.50.
  auto load = reporter.times.find("BM_load_scene"),
       parse = reporter.times.find("BM_read_and_parse_json");
  if (load != reporter.times.end() && parse != reporter.times.end() && parse->second > 0)
    std::printf("load / (read + parse JSON): %.2f\n", load->second / parse->second);
  benchmark::Shutdown();
  return 0;
}

// Writes the search panel's suggestion items: one list item per part that the
// scene controller of a body scene knows, so the list can show every part.
//   bq_search_items <body_scene.json> <suggestions.json>
// The output is a scene file included by the model scene: its objects are the
// items (each from the model scene's "suggestion" template, one row below the
// other) and its template "suggestion list" gives the list its items and height.
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

constexpr int row_height = 110;

// The number of parts in the first "Brain" the scene's templates give a kmain.
int parts_in(const nlohmann::json& scene) {
  if (!scene.contains("templates") || !scene["templates"].is_object()) return -1;
  for (auto& entry : scene["templates"]) {
    if (!entry.contains("components")) continue;
    for (auto& c : entry["components"])
      if (c.value("type", "") == "kmain" && c.contains("fields") && c["fields"].contains("Brain"))
        return static_cast<int>(c["fields"]["Brain"].size());
  }
  return -1;
}

std::string item_name(int i) { return "Suggestion " + std::to_string(i); }

// One line per object keeps the file short and its diffs readable.
std::string suggestions_file(int count) {
  std::string out = "{\n  \"templates\": {\n    \"suggestion list\": {\"components\": [\n";
  out += "      {\"type\": \"rect_transform\", \"fields\": {\"size_delta\": [0, " +
         std::to_string(count * row_height) + "]}},\n";
  out += "      {\"type\": \"bo\", \"fields\": {\"items\": [";
  for (int i = 0; i < count; ++i) {
    out += i % 8 == 0 ? "\n        " : " ";
    out += nlohmann::json(item_name(i)).dump() + (i + 1 < count ? "," : "");
  }
  out += "]}}]}\n  },\n  \"objects\": [\n";
  for (int i = 0; i < count; ++i) {
    out += "    {\"name\": " + nlohmann::json(item_name(i)).dump() +
           ", \"template\": \"suggestion\", \"components\": [{\"type\": \"rect_transform\", "
           "\"fields\": {\"anchored_position\": [0, " +
           std::to_string(-i * row_height) + "]}}]}" + (i + 1 < count ? ",\n" : "\n");
  }
  out += "  ]\n}\n";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <body_scene.json> <suggestions.json>\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1]);
  nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
  int count = scene.is_object() ? parts_in(scene) : -1;
  if (count <= 0) {
    std::fprintf(stderr, "%s: no scene controller with parts\n", argv[1]);
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << suggestions_file(count);
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot write\n", argv[2]);
    return 1;
  }
  std::printf("%d suggestion items\n", count);
  return 0;
}

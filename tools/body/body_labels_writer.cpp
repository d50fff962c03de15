/*
 * Places the plan's labels beside a built body and writes them as a JSON scene file.
 * write_body_labels has lay_out work out each label's dot and text once, in body coordinates, then
 * has label_entry write that same layout for each label set, so the sets differ in name and colour
 * but not in place. Placed labels point into the model's plan, which must stay alive until the
 * file is written. Coordinates and colours go through tidy, and keys keep the order they are
 * written in.
 */
#include "tools/body/body_labels_writer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

namespace bq::body {
namespace {

using json = nlohmann::ordered_json;

// How a label reads on a phone held upright (canvas units of the 1080-wide reference).
constexpr int font_size = 30;
constexpr float text_width = 460, text_height = 44;
constexpr float line_width = 2.5f, dot_radius = 6;

// Rounds to five decimals, so float noise stays out of the file: 0.1f, about 0.100000001 as a
// double, is written as 0.1. A tiny negative such as -0.000001 rounds to -0.0, which would print
// with its sign, so zero comes back as plain 0.0.
double tidy(float v) {
  double r = std::round(double(v) * 1e5) / 1e5;
  return r == 0 ? 0.0 : r;
}
json numbers(vec3 v) { return {tidy(v.x), tidy(v.y), tidy(v.z)}; }
json colour(const std::array<float, 4>& c) {
  return {tidy(c[0]), tidy(c[1]), tidy(c[2]), tidy(c[3])};
}
json component(const char* type, json fields) {
  return {{"type", type}, {"fields", std::move(fields)}};
}

// Where one label's dot and text go, in body coordinates.
struct placed_label {
  const label_plan* plan = nullptr;
  size_t part = 0;
  vec3 dot;
  vec3 text;
};

// Passes over the parts of sets, which are shown apart from the body; -1 tells lay_out that the
// label names no body part.
int find_body_part(const body_model& model, const std::string& name) {
  for (size_t i = 0; i < model.parts.size(); ++i)
    if (model.parts[i].plan->set.empty() && model.parts[i].plan->name == name) return int(i);
  return -1;
}

// Each text goes outward of its part, at least the column away from the centre
// line; then, side by side from the top down, a text that would come closer
// than the spacing to the one above moves down.
std::vector<placed_label> lay_out(const body_model& model, std::string& error) {
  const labels_plan& plan = model.plan->labels;
  std::vector<placed_label> out;
  for (const label_plan& l : plan.labels) {
    int i = find_body_part(model, l.part);
    if (i < 0) {
      error = "labels: no part of the body is named \"" + l.part + "\"";
      return {};
    }
    const box3& box = model.parts[size_t(i)].placed;
    float side = l.right ? 1.0f : -1.0f;
    // Distance of the part's outer face from the centre line, on the label's side. A left label on
    // a box with lo.x = -0.3 gets 0.3; with a gap of 0.05 and a column of 0.25 its text goes to x
    // = -max(0.35, 0.25) = -0.35.
    float outer = l.right ? box.hi.x : -box.lo.x;
    vec3 centre = box.centre();
    out.push_back({&l,
                   size_t(i),
                   centre,
                   {side * std::max(outer + plan.gap, plan.column), centre.y, centre.z}});
  }
  for (bool right : {false, true}) {
    std::vector<placed_label*> column;
    for (auto& p : out)
      if (p.plan->right == right) column.push_back(&p);
    std::stable_sort(
        column.begin(), column.end(),
        [](const placed_label* a, const placed_label* b) { return a->dot.y > b->dot.y; });
    // Each text is held against the one above after that one has moved, so the pushes add up: dots
    // at y 1.00, 0.98 and 0.97 with a spacing of 0.05 give texts at 1.00, 0.95 and 0.90.
    for (size_t k = 1; k < column.size(); ++k)
      column[k]->text.y = std::min(column[k]->text.y, column[k - 1]->text.y - plan.spacing);
  }
  return out;
}

json label_entry(const body_model& model, const placed_label& p, const label_set_plan& set) {
  vec3 dot = p.dot - model.parts[p.part].origin;
  float scale = model.plan->labels.scale;
  json text = {
      {"text", p.plan->text},   {"font", "Body"},
      {"font_size", font_size}, {"alignment", p.plan->right ? "middle_left" : "middle_right"},
      {"wrap", false},          {"color", colour(set.color)},
      {"raycast_target", false}};
  return {{"name", p.plan->part + " label"},
          {"components",
           {component("rect_transform", {{"pivot", {p.plan->right ? 0 : 1, 0.5}},
                                         {"size_delta", {text_width, text_height}}}),
            component("text_label", text),
            component("world_anchor",
                      {{"target", model.part_path(p.part)},
                       {"offset", numbers(dot)},
                       {"screen_offset",
                        {tidy((p.text.x - p.dot.x) * scale), tidy((p.text.y - p.dot.y) * scale)}}}),
            component("leader_line", {{"offset", numbers(dot)},
                                      {"color", colour(set.color)},
                                      {"width", line_width},
                                      {"dot_radius", dot_radius}})}}};
}

}  // namespace

bool write_body_labels(const body_model& model, const std::filesystem::path& folder,
                       const std::string& stem, std::string& error) {
  std::vector<placed_label> placed = lay_out(model, error);
  // The caller must pass error in empty, since a message left in it would be taken for a failure
  // of lay_out.
  if (!error.empty()) return false;
  json objects = json::array();
  for (const label_set_plan& set : model.plan->labels.sets) {
    json labels = json::array();
    for (const placed_label& p : placed) labels.push_back(label_entry(model, p, set));
    // Labels take no presses, so a tap on a labelled part still reaches it.
    objects.push_back(
        {{"name", set.name},
         {"active", false},
         {"components",
          {component("rect_transform",
                     {{"anchor_min", {0, 0}}, {"anchor_max", {1, 1}}, {"size_delta", {0, 0}}}),
           component("canvas_group", {{"interactable", false}, {"blocks_raycasts", false}})}},
         {"children", labels}});
  }
  std::ofstream out(folder / (stem + "_labels.json"), std::ios::binary);
  out << json{{"objects", objects}}.dump(1) << '\n';
  if (!out) {
    error = "cannot write the body labels into " + folder.string();
    return false;
  }
  return true;
}

}  // namespace bq::body

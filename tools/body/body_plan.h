// The body plan: the readable source of the body model, read from
// content/body/. A top file names the model, its roots, the colour palette,
// the mesh detail and the system files; each system file lists parts, each
// with a name, group, sex, colour, place, shape recipe and description.
// Parts given for both sides or as a series are expanded here, so the rest of
// the generator sees one plan entry per mesh.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/body/sdf_shape.h"
#include "tools/body/tube_sweep.h"

namespace bq::body {

enum class sex { both, male, female };
const char* sex_name(sex s);

struct material_plan {
  std::string name;
  std::array<float, 4> normal{1, 1, 1, 1};
  std::array<float, 4> xray{1, 1, 1, 0.3f};  // the faded look
};

struct part_plan {
  std::string name;
  std::string system;
  std::string group;
  body::sex sex = sex::both;
  std::string material;
  std::string description;
  vec3 position;  // the node's place in the body, metres
  quat rotation;  // the node's orientation
  sdf_shape solid;
  std::vector<tube> tubes;
  bool collider = true;
  float cell = 0;  // grid cell side; 0 picks one from the part's size
};

struct detail_plan {
  float cells_across = 48;  // grid cells along a part's longest side
  float min_cell = 0.0015f;
  float max_cell = 0.008f;
};

struct body_plan {
  std::string model;
  std::array<std::string, 3> roots{"Body", "Male", "FeMale"};  // by sex
  float male_stature = 1.75f;
  float female_stature = 1.63f;
  std::vector<material_plan> materials;
  detail_plan detail;
  std::vector<part_plan> parts;

  const material_plan* find_material(const std::string& name) const;
};

// Reads the top plan file and the system files it names. Every problem is
// added to errors as "file: /json/pointer: message"; the plan is usable only
// when errors stays empty.
body_plan load_body_plan(const std::filesystem::path& top, std::vector<std::string>& errors);

}  // namespace bq::body

// The body plan: the readable source of the body model, read from
// content/body/. A top file names the model, its roots, the colour palette,
// the mesh detail, the groups that need more than their parts say, the system
// files and the set files; each system file lists parts, each with a name,
// group, sex, colour, place, shape recipe and description; each set file lists
// sets (cross sections, the teeth, single vertebrae) shown apart from the body.
// Parts given for both sides or as a series are expanded here, so the rest of
// the generator sees one plan entry per mesh. Groups are resolved here too:
// every selectable part sits in a group, every group in its system's group or
// a parent it names, so the rest sees the whole tree.
//   top file:  "groups": [{"name", "system", "sex", "parent", "listed_in"}],
//              "sets": [set files]
//   system file: "groups" as above; a part may be "like" a part read before
//   top file:  "labels": the labels file (below)
//   set file:  "materials" (more palette colours), "sets": [{"name", "explorer":
//              "region" | "teeth" | "vertebrae", "system", "position", "material"
//              (teeth and vertebrae: their one colour), "parts": [parts, placed in the set]}]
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
  std::string set;  // the set the part belongs to; empty for the body's own parts
  body::sex sex = sex::both;
  std::string material;
  std::string description;
  vec3 position;        // the node's place in the body (in its set for a set's part), metres
  quat rotation;        // the node's orientation
  bool placed = false;  // the plan gives the position; else the node sits at the mesh's centre
  sdf_shape solid;
  std::vector<tube> tubes;
  bool collider = true;
  // A part that takes no taps may start hidden, for content to show, and may
  // sit inside another such part of its body, named here, so both show as one.
  bool active = true;
  std::string holder;
  float cell = 0;  // grid cell side; 0 picks one from the part's size
};

// A group of parts as the layers and the isolate command find it: its own
// parts and those of the groups inside it.
struct group_plan {
  std::string name;
  std::string system;
  std::string parent;  // the group it sits in; empty: directly under its sex's root
  body::sex sex = sex::both;
  // A shared group whose member list also holds this group's parts, so that a
  // layer reaching them through it finds its group with either body shown.
  std::string listed_in{};
};

// How a set is explored: a cross-section region, the teeth or the vertebrae.
enum class explorer { region, teeth, vertebrae };

// A set of parts shown instead of the body, hidden at start.
struct set_plan {
  std::string name;
  body::explorer explorer = explorer::region;
  std::string system;
  vec3 position;         // where the set sits in the body
  std::string material;  // teeth and vertebrae: the one palette colour every item shows
};

// The screen labels naming the major parts: the label sets (one per lettering
// colour) and, per label, the part, its text and the side of the body the text
// goes to, as seen from the front (left: the screen's left, the body's right).
// The layout is made for the whole-body view, at `scale` canvas units per
// metre, and kept on screen beside each part's dot at any other zoom.
//   labels file: "sets": [{"name", "color"}], "scale", "gap", "column", "spacing",
//                "labels": [{"part", "text" (default: the part's name), "side"}]
struct label_plan {
  std::string part;
  std::string text;
  bool right = false;
};
struct label_set_plan {
  std::string name;
  std::array<float, 4> color{0, 0, 0, 1};
};
struct labels_plan {
  std::vector<label_set_plan> sets;
  float scale = 1000;     // canvas units per metre at the whole-body view
  float gap = 0.03f;      // metres from the part's outer edge to its text
  float column = 0.12f;   // the least distance of a text from the centre line, metres
  float spacing = 0.04f;  // the least height between two texts on one side, metres
  std::vector<label_plan> labels;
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
  std::vector<part_plan> parts;    // the body's parts, then the sets' parts
  std::vector<group_plan> groups;  // every group, a parent before the groups inside it
  std::vector<set_plan> sets;
  labels_plan labels;

  const material_plan* find_material(const std::string& name) const;
  const group_plan* find_group(const std::string& name) const;
  const set_plan* find_set(const std::string& name) const;
};

// A part the user can select: everything but the outlines, which take no taps.
inline bool selectable(const part_plan& p) { return p.collider; }

// Names the scene gives its own objects and materials, which no part or group may take.
extern const char* const whole_body_view;  // "G_isolet"
extern const char* const stomach_view;     // "G_isolet (1)"
extern const char* const orbit_pivot;      // "transform_skeletontarget"
extern const char* const select_material;  // "Select_material"
extern const char* const hide_material;    // "hide_material"
extern const char* const xray_suffix;      // " Xray": a part's faded material is its name and this
// The template holding the scene controller's list of parts, for "Game" to use.
extern const char* const parts_template;  // "body parts"

// Reads the top plan file and the system files it names. Every problem is
// added to errors as "file: /json/pointer: message"; the plan is usable only
// when errors stays empty.
body_plan load_body_plan(const std::filesystem::path& top, std::vector<std::string>& errors);

}  // namespace bq::body

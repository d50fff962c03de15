/*
 * Turns a JSON plan, a top file and the files it lists, into one body_plan, and gathers complaints
 * in a list of strings instead of stopping at the first. load_body_plan drives it: palette first,
 * then declared groups, system files, set files and labels, since a part's colour is looked up in
 * the palette as the part is read. Parts are appended to plan.parts in reading order, and "like"
 * and "holder" can name just what already stands there. Groups wait in a list of their own until
 * the files are read; resolve_groups then builds the tree and check_names looks for clashing
 * names. The plan comes back even after errors, so a caller has to look at the error list before
 * using it.
 */
#include "tools/body/body_plan.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace bq::body {
namespace {

using json = nlohmann::json;

// Reads values out of one plan file, reporting problems with where they are.
class reader {
 public:
  // Keeps a reference to the caller's list, which must outlive the reader. Readers for different
  // files can share one list, so messages stay in reading order.
  reader(std::string file, std::vector<std::string>& errors)
      : file_(std::move(file)), errors_(errors) {}

  // Records a problem and returns to the caller, which decides whether to go on. With file
  // "arm.json" and place "/parts/3/cell" the message starts "arm.json: /parts/3/cell: ".
  void fail(const std::string& at, const std::string& message) {
    errors_.push_back(file_ + ": " + at + ": " + message);
  }

  // The readers below return false after reporting. This one writes out on success alone, so a
  // default held there survives a missing or wrong value.
  bool number(const json& v, const std::string& at, float& out) {
    // fail returns nothing; the comma runs it first and then makes false the value returned.
    if (!v.is_number()) return fail(at, "expected a number"), false;
    out = v.get<float>();
    return true;
  }
  // Unlike number, this has already written the value to out when it turns down zero or a negative
  // one, so out must not be used after false.
  bool positive(const json& v, const std::string& at, float& out) {
    if (!number(v, at, out)) return false;
    if (out <= 0) return fail(at, "must be greater than zero"), false;
    return true;
  }
  bool string(const json& v, const std::string& at, std::string& out) {
    if (!v.is_string() || v.get<std::string>().empty())
      return fail(at, "expected a non-empty string"), false;
    out = v.get<std::string>();
    return true;
  }
  // Takes an array of lo to hi numbers, both ends included. The array test comes first because a
  // plain JSON number also reports a size of 1. out is replaced on success and left alone
  // otherwise.
  bool floats(const json& v, const std::string& at, size_t lo, size_t hi, std::vector<float>& out) {
    bool ok = v.is_array() && v.size() >= lo && v.size() <= hi;
    if (ok)
      for (auto& e : v) ok = ok && e.is_number();
    if (!ok) {
      fail(at, lo == hi
                   ? "expected " + std::to_string(lo) + " numbers"
                   : "expected " + std::to_string(lo) + " to " + std::to_string(hi) + " numbers");
      return false;
    }
    out.clear();
    for (auto& e : v) out.push_back(e.get<float>());
    return true;
  }
  bool vector(const json& v, const std::string& at, vec3& out) {
    std::vector<float> f;
    if (!floats(v, at, 3, 3, f)) return false;
    out = {f[0], f[1], f[2]};
    return true;
  }
  // Three numbers give an opaque colour and four set the alpha too: [1, 0.5, 0] becomes {1, 0.5,
  // 0, 1}. A channel out of range is refused rather than clamped, with out unchanged.
  bool colour(const json& v, const std::string& at, std::array<float, 4>& out) {
    std::vector<float> f;
    if (!floats(v, at, 3, 4, f)) return false;
    for (float c : f)
      if (c < 0 || c > 1) return fail(at, "colour channels lie in [0, 1]"), false;
    out = {f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f};
    return true;
  }
  // Complains about keys outside the allowed set, which are mostly misspellings.
  void only(const json& obj, const std::string& at, std::initializer_list<const char*> keys) {
    // An unknown key adds a message but does not fail the entry, whose other keys are still read.
    // A new key must be added to the list its reader passes here, or plans using it get an error.
    for (auto& [key, value] : obj.items()) {
      bool known = false;
      for (const char* k : keys) known = known || key == k;
      if (!known) fail(at + "/" + key, "unknown key");
    }
  }
  const std::string& file() const { return file_; }

 private:
  std::string file_;
  std::vector<std::string>& errors_;
};

// Opens and parses one file; shown is the name used in messages, path the one opened. On true, out
// is a JSON object, so callers can go straight to contains and lookups by key.
bool read_json(const std::filesystem::path& path, const std::string& shown, json& out,
               std::vector<std::string>& errors) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors.push_back(shown + ": cannot be opened");
    return false;
  }
  try {
    out = json::parse(in);
  } catch (const json::parse_error& e) {
    errors.push_back(shown + ": is malformed: " + e.what());
    return false;
  }
  if (!out.is_object()) {
    errors.push_back(shown + ": expected a JSON object");
    return false;
  }
  return true;
}

// Reads one solid into p. Apart from a wrong type or an unknown kind, which end the reading at
// once, it goes on after a problem so that one run reports as many as it can. p may be half filled
// when this returns false.
bool read_primitive(reader& r, const json& v, const std::string& at, sdf_primitive& p) {
  if (!v.is_object()) return r.fail(at, "expected an object"), false;
  r.only(v, at,
         {"kind", "op", "center", "radius", "radii", "half", "from", "to", "rotation", "blend"});
  std::string kind;
  if (!v.contains("kind") || !r.string(v["kind"], at + "/kind", kind)) {
    if (!v.contains("kind")) r.fail(at, "missing \"kind\"");
    return false;
  }
  static const std::map<std::string, sdf_kind> kinds{{"sphere", sdf_kind::sphere},
                                                     {"ellipsoid", sdf_kind::ellipsoid},
                                                     {"capsule", sdf_kind::capsule},
                                                     {"box", sdf_kind::box}};
  auto k = kinds.find(kind);
  if (k == kinds.end()) return r.fail(at + "/kind", "unknown kind \"" + kind + "\""), false;
  p.kind = k->second;
  // ok gathers the outcome. The lines below put the read before "&& ok", since the other way round
  // a first failure would skip the later reads and hide their messages.
  bool ok = true;
  // Checks that a key the kind depends on is there, and marks the primitive as failed if not. It
  // also guards the lookup that follows: v is const, and the library does not allow looking up an
  // absent key in a const object.
  auto need = [&](const char* key) {
    if (v.contains(key)) return true;
    r.fail(at, std::string("a ") + kind + " needs \"" + key + "\"");
    return ok = false;
  };
  // An absent "op" leaves the value the primitive was created with.
  if (v.contains("op")) {
    if (v["op"] == "add")
      p.op = sdf_op::add;
    else if (v["op"] == "subtract")
      p.op = sdf_op::subtract;
    else
      ok = (r.fail(at + "/op", "expected \"add\" or \"subtract\""), false);
  }
  if (v.contains("blend")) ok = r.number(v["blend"], at + "/blend", p.blend) && ok;
  if (v.contains("rotation")) {
    vec3 e;
    ok = r.vector(v["rotation"], at + "/rotation", e) && ok;
    p.rotation = quat::euler(e);
  }
  switch (p.kind) {
    case sdf_kind::sphere:
      if (need("center")) ok = r.vector(v["center"], at + "/center", p.center) && ok;
      if (need("radius")) ok = r.positive(v["radius"], at + "/radius", p.radius) && ok;
      break;
    case sdf_kind::ellipsoid:
      if (need("center")) ok = r.vector(v["center"], at + "/center", p.center) && ok;
      if (need("radii")) ok = r.vector(v["radii"], at + "/radii", p.radii) && ok;
      // Tested only while ok holds, so radii that could not be read do not bring a second,
      // misleading message.
      if (ok && (p.radii.x <= 0 || p.radii.y <= 0 || p.radii.z <= 0))
        ok = (r.fail(at + "/radii", "must be greater than zero"), false);
      break;
    case sdf_kind::capsule: {
      if (need("from")) ok = r.vector(v["from"], at + "/from", p.from) && ok;
      if (need("to")) ok = r.vector(v["to"], at + "/to", p.to) && ok;
      std::vector<float> radii;
      // A single number is wrapped in an array so that both forms take one path. "radius": 2 gives
      // 2 at both ends, because front and back are the same element; [3, 2] gives 3 at "from" and
      // 2 at "to".
      if (need("radius") &&
          r.floats(v["radius"].is_array() ? v["radius"] : json::array({v["radius"]}),
                   at + "/radius", 1, 2, radii)) {
        p.radius = radii[0];
        p.radius_to = radii.back();
        if (p.radius <= 0 || p.radius_to <= 0)
          ok = (r.fail(at + "/radius", "must be greater than zero"), false);
      } else {
        ok = false;
      }
      break;
    }
    case sdf_kind::box:
      if (need("center")) ok = r.vector(v["center"], at + "/center", p.center) && ok;
      // A box keeps its half sizes in radii, the field an ellipsoid uses for its radii; resize
      // relies on this to scale both alike.
      if (need("half")) ok = r.vector(v["half"], at + "/half", p.radii) && ok;
      if (v.contains("radius")) ok = r.number(v["radius"], at + "/radius", p.radius) && ok;
      // The smallest half size must exceed the corner radius, or rounding would leave no box
      // inside. Half sizes 0.5, 0.2, 0.3 with radius 0.2 fail, since 0.2 is not larger than 0.2.
      if (ok && std::min({p.radii.x, p.radii.y, p.radii.z}) <= p.radius)
        ok = (r.fail(at + "/half", "must be larger than the corner radius"), false);
      break;
  }
  return ok;
}

// Appends the points to t and gives it either one radius for its whole length or one per point; t
// is expected to start empty, as the radius count is compared with t.points.
bool read_tube(reader& r, const json& v, const std::string& at, tube& t) {
  if (!v.is_object()) return r.fail(at, "expected an object"), false;
  r.only(v, at, {"points", "radius", "sides"});
  bool ok = true;
  if (!v.contains("points") || !v["points"].is_array() || v["points"].size() < 2)
    return r.fail(at + "/points", "expected at least two points"), false;
  for (size_t i = 0; i < v["points"].size(); ++i) {
    vec3 p;
    ok = r.vector(v["points"][i], at + "/points/" + std::to_string(i), p) && ok;
    // Added even when the point could not be read, so the count still matches a list of radii and
    // one bad point does not cause a complaint about the radius as well.
    t.points.push_back(p);
  }
  // A missing radius becomes a JSON null, which is neither number nor array and so falls through
  // to the message at the end. The const reference keeps the temporary alive.
  const json& radius = v.contains("radius") ? v["radius"] : json();
  std::vector<float> radii;
  if (radius.is_number() && radius.get<float>() > 0) {
    t.radii = {radius.get<float>()};
  } else if (radius.is_array() && radius.size() == t.points.size() &&
             r.floats(radius, at + "/radius", t.points.size(), t.points.size(), radii)) {
    t.radii = radii;
    for (float x : radii)
      if (x <= 0) ok = (r.fail(at + "/radius", "must be greater than zero"), false);
  } else {
    r.fail(at + "/radius", "expected a positive radius or one per point");
    ok = false;
  }
  if (v.contains("sides")) {
    float sides = 0;
    // The limit is tested before the cast, which drops any fraction: 6.9 gives 6 sides, while 2.9
    // is refused.
    if (r.number(v["sides"], at + "/sides", sides) && sides >= 3)
      t.sides = int(sides);
    else
      ok = (r.fail(at + "/sides", "expected at least 3"), false);
  }
  return ok;
}

// Mirrors a recipe across the body's midline (x to -x).
quat mirror(quat q) { return {q.x, -q.y, -q.z, q.w}; }
// Points change the sign of x. The quaternion version above keeps x and w and negates y and z,
// because a reflection reverses the sense of a turn: 30 degrees about y becomes -30, while a turn
// about x stays the same.
vec3 mirror(vec3 v) { return {-v.x, v.y, v.z}; }

// Makes the right-hand part from the left-hand one. Radii and half sizes stay as they are, since
// each kind of primitive is symmetric about its own centre plane; places and turns are what
// change. A new field with a direction or place in it must be mirrored here too.
void mirror(part_plan& p) {
  p.position = mirror(p.position);
  p.rotation = mirror(p.rotation);
  for (auto& prim : p.solid.primitives) {
    prim.center = mirror(prim.center);
    prim.from = mirror(prim.from);
    prim.to = mirror(prim.to);
    prim.rotation = mirror(prim.rotation);
  }
  for (auto& t : p.tubes)
    for (auto& pt : t.points) pt = mirror(pt);
}

// Scales a recipe about the part's own origin; lengths that have no direction
// take the mean of the three factors.
void resize(part_plan& p, vec3 s) {
  // Leaves early so that a part without a scale keeps its numbers exactly, with no rounding from
  // the cube root.
  if (s == vec3{1, 1, 1}) return;
  // The geometric mean, which keeps the volume factor: a scale of {2, 1, 4} multiplies to 8 and
  // gives 2. The part's position and its cell are not scaled.
  float mean = std::cbrt(s.x * s.y * s.z);
  for (auto& prim : p.solid.primitives) {
    prim.center = scale(prim.center, s);
    prim.from = scale(prim.from, s);
    prim.to = scale(prim.to, s);
    if (prim.kind == sdf_kind::ellipsoid || prim.kind == sdf_kind::box)
      prim.radii = scale(prim.radii, s);
    prim.radius *= mean;
    prim.radius_to *= mean;
    // Only a positive blend is treated as a length; zero or a negative value passes through
    // unchanged.
    if (prim.blend > 0) prim.blend *= mean;
  }
  p.solid.blend *= mean;
  for (auto& t : p.tubes) {
    for (auto& pt : t.points) pt = scale(pt, s);
    for (auto& r : t.radii) r *= mean;
  }
}

// Continues the search after the inserted text, so a replacement that contains the searched text
// cannot loop for ever. from must not be empty.
std::string replace_all(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

// What a part takes when its entry gives no value. A part entry has no key for its set, so set
// comes from here alone and is empty for the parts of a system file.
struct file_defaults {
  std::string system, group, material, set;
  body::sex sex = sex::both;
};

// Comparing a JSON value of another type with a string is simply unequal, so a number or null ends
// in the message without a type test. out keeps its value then.
bool read_sex(reader& r, const json& v, const std::string& at, body::sex& out) {
  if (v == "both")
    out = sex::both;
  else if (v == "male")
    out = sex::male;
  else if (v == "female")
    out = sex::female;
  else
    return r.fail(at, "expected \"both\", \"male\" or \"female\""), false;
  return true;
}

// Gives the first part of that name, or null. The pointer goes stale as soon as the vector grows,
// so use it before appending.
const part_plan* find_part(const std::vector<part_plan>& parts, const std::string& name) {
  for (auto& p : parts)
    if (p.name == name) return &p;
  return nullptr;
}

// Reads one part entry and appends what it expands to. An entry "like" a part
// read before starts from that part's shape and detail, and its colour unless
// the file or set gives one.
void read_part(reader& r, const json& v, const std::string& at, const file_defaults& d,
               std::vector<part_plan>& out) {
  if (!v.is_object()) return r.fail(at, "expected an object");
  r.only(
      v, at,
      {"name", "system", "group", "sex", "material", "description", "position", "rotation", "scale",
       "blend", "sdf", "tubes", "collider", "active", "holder", "cell", "sides", "series", "like"});
  // Values are laid down in order of weight: the file's defaults, then the model's shape, then the
  // entry's own keys, each overwriting what came before.
  part_plan p;
  p.system = d.system;
  p.group = d.group;
  p.material = d.material;
  p.sex = d.sex;
  bool ok = true;
  if (v.contains("like")) {
    std::string like;
    const part_plan* model = nullptr;
    // Looks among the finished parts, those of earlier files included, so a two-sided model must
    // be named by one of its expanded names, with Left or Right in it.
    if (r.string(v["like"], at + "/like", like) && !(model = find_part(out, like)))
      r.fail(at + "/like", "no part named \"" + like + "\" comes before");
    if (!model) return;
    // The copied shape already carries the model's scaling and mirroring. Primitives and tubes of
    // this entry are added to it, and its own scale comes on top: a model scaled by 2, taken with
    // scale 0.5, returns to its recipe's size.
    p.solid = model->solid;
    p.tubes = model->tubes;
    p.cell = model->cell;
    if (p.material.empty()) p.material = model->material;
  }
  const bool series = v.contains("series");
  // With a series the names come from its list, so "name" is neither needed nor read.
  if (!series && (!v.contains("name") || !r.string(v["name"], at + "/name", p.name))) {
    if (!v.contains("name")) r.fail(at, "missing \"name\"");
    ok = false;
  }
  if (v.contains("system")) ok = r.string(v["system"], at + "/system", p.system) && ok;
  if (v.contains("group")) ok = r.string(v["group"], at + "/group", p.group) && ok;
  if (v.contains("material")) ok = r.string(v["material"], at + "/material", p.material) && ok;
  if (v.contains("sex")) ok = read_sex(r, v["sex"], at + "/sex", p.sex) && ok;
  if (!v.contains("description") ||
      !r.string(v["description"], at + "/description", p.description)) {
    if (!v.contains("description")) r.fail(at, "missing \"description\"");
    ok = false;
  }
  if (v.contains("position")) {
    ok = r.vector(v["position"], at + "/position", p.position) && ok;
    // Marks the place as given. Without it the part's origin is taken from its mesh, even where
    // position holds zeros.
    p.placed = true;
  }
  if (v.contains("rotation")) {
    vec3 e;
    ok = r.vector(v["rotation"], at + "/rotation", e) && ok;
    p.rotation = quat::euler(e);
  }
  if (v.contains("blend")) ok = r.number(v["blend"], at + "/blend", p.solid.blend) && ok;
  if (v.contains("collider")) {
    if (v["collider"].is_boolean())
      p.collider = v["collider"].get<bool>();
    else
      ok = (r.fail(at + "/collider", "expected true or false"), false);
  }
  if (v.contains("active")) {
    if (v["active"].is_boolean())
      p.active = v["active"].get<bool>();
    else
      ok = (r.fail(at + "/active", "expected true or false"), false);
  }
  if (v.contains("holder")) ok = r.string(v["holder"], at + "/holder", p.holder) && ok;
  // Tested once the three keys have been read, so their order in the file does not matter.
  if ((!p.active || !p.holder.empty()) && p.collider)
    ok = (r.fail(at, "only a part that takes no taps may start hidden or sit in another"), false);
  if (v.contains("cell")) ok = r.positive(v["cell"], at + "/cell", p.cell) && ok;
  if (v.contains("sdf")) {
    if (!v["sdf"].is_array())
      ok = (r.fail(at + "/sdf", "expected an array"), false);
    else
      for (size_t i = 0; i < v["sdf"].size(); ++i) {
        sdf_primitive prim;
        ok = read_primitive(r, v["sdf"][i], at + "/sdf/" + std::to_string(i), prim) && ok;
        p.solid.primitives.push_back(prim);
      }
  }
  if (v.contains("tubes")) {
    if (!v["tubes"].is_array())
      ok = (r.fail(at + "/tubes", "expected an array"), false);
    else
      for (size_t i = 0; i < v["tubes"].size(); ++i) {
        tube t;
        ok = read_tube(r, v["tubes"][i], at + "/tubes/" + std::to_string(i), t) && ok;
        p.tubes.push_back(t);
      }
  }
  // Primitives that only subtract have nothing to cut from, so at least one must add, or there
  // must be a tube. A shape taken over through "like" counts.
  bool shaped = !p.tubes.empty();
  for (auto& prim : p.solid.primitives) shaped = shaped || prim.op == sdf_op::add;
  if (ok && !shaped) {
    r.fail(at, "has no shape: give \"sdf\" primitives to add or \"tubes\"");
    ok = false;
  }
  vec3 size{1, 1, 1};
  if (v.contains("scale")) ok = r.vector(v["scale"], at + "/scale", size) && ok;
  // An entry with a problem is dropped whole. Nothing has been appended yet, so later entries see
  // no half-read part.
  if (!ok) return;
  // Runs before the series is spread out, so each item's own scale multiplies with this one: 2
  // here and 1.5 in "scales" give 3.
  resize(p, size);

  // A series repeats the recipe once per name, each with its own place and size.
  std::vector<part_plan> items;
  if (!series) {
    items.push_back(p);
  } else {
    const json& s = v["series"];
    std::string sat = at + "/series";
    if (!s.is_object() || !s.contains("names") || !s["names"].is_array() || s["names"].empty())
      return r.fail(sat, "expected an object with a non-empty \"names\" array");
    r.only(s, sat, {"names", "positions", "scales", "rotations", "descriptions"});
    size_t n = s["names"].size();
    // Tells whether a list is there to read. A list of the wrong length also answers false, which
    // keeps the loop below from reading past its end, and clears ok so that the series is dropped
    // after the remaining messages are gathered.
    auto per_item = [&](const char* key) {
      if (!s.contains(key)) return false;
      if (!s[key].is_array() || s[key].size() != n) {
        r.fail(sat + "/" + key, "expected one entry per name (" + std::to_string(n) + ")");
        ok = false;
        return false;
      }
      return true;
    };
    bool has_pos = per_item("positions"), has_scale = per_item("scales"),
         has_rot = per_item("rotations"), has_desc = per_item("descriptions");
    for (size_t i = 0; i < n; ++i) {
      // Starts from a fresh copy each time, so an item without an entry of its own keeps the
      // common position, turn and description, and no item inherits another's scale.
      part_plan item = p;
      std::string ia = "/" + std::to_string(i);
      ok = r.string(s["names"][i], sat + "/names" + ia, item.name) && ok;
      if (has_pos) {
        ok = r.vector(s["positions"][i], sat + "/positions" + ia, item.position) && ok;
        item.placed = true;
      }
      if (has_rot) {
        vec3 e;
        ok = r.vector(s["rotations"][i], sat + "/rotations" + ia, e) && ok;
        item.rotation = quat::euler(e);
      }
      if (has_desc)
        ok = r.string(s["descriptions"][i], sat + "/descriptions" + ia, item.description) && ok;
      vec3 item_size{1, 1, 1};
      if (has_scale) ok = r.vector(s["scales"][i], sat + "/scales" + ia, item_size) && ok;
      resize(item, item_size);
      // Done before the sides are split, so a name may itself hold a side. "The {name}." with the
      // name "{Side} rib" becomes "The {Side} rib." here and "The Left rib." below.
      item.description = replace_all(item.description, "{name}", item.name);
      items.push_back(item);
    }
    if (!ok) return;
  }

  // Names holding {Side} stand for a left part at +x (the body's left) and its mirror image.
  for (auto& item : items) {
    // The name decides: an entry without {Side} in its name yields one part, and placeholders in
    // its description or group are left as they are.
    if (item.name.find("{Side}") == std::string::npos) {
      out.push_back(item);
      continue;
    }
    for (int side = 0; side < 2; ++side) {
      part_plan one = item;
      const char* big = side == 0 ? "Left" : "Right";
      const char* small = side == 0 ? "left" : "right";
      // The group is filled in as well, so "{Side} hand" puts the two parts in separate groups.
      for (std::string* s : {&one.name, &one.description, &one.group}) {
        *s = replace_all(*s, "{Side}", big);
        *s = replace_all(*s, "{side}", small);
      }
      // The recipe describes the left part; only the second copy is reflected. The left one thus
      // comes first in the plan, and a later entry can be "like" either.
      if (side == 1) mirror(one);
      out.push_back(one);
    }
  }
}

// A group entry as a plan file gave it, for the messages about it.
struct declared_group {
  // Groups are resolved after their file's reader is gone, so the place in the file is saved
  // beside each one.
  group_plan group;
  std::string where;
};

// Reads group entries: what a group's parts do not say (its system, its parent
// group, its sex) or a group that has no parts yet.
void read_groups(reader& r, const json& v, const std::string& at,
                 std::vector<declared_group>& out) {
  if (!v.is_array()) return r.fail(at, "expected an array of groups");
  for (size_t i = 0; i < v.size(); ++i) {
    std::string gat = at + "/" + std::to_string(i);
    const json& g = v[i];
    if (!g.is_object()) {
      r.fail(gat, "expected an object");
      continue;
    }
    r.only(g, gat, {"name", "system", "sex", "parent", "listed_in"});
    declared_group d{{}, r.file() + ": " + gat};
    if (!g.contains("name")) {
      r.fail(gat, "missing \"name\"");
      continue;
    }
    if (!r.string(g["name"], gat + "/name", d.group.name)) continue;
    if (g.contains("system")) r.string(g["system"], gat + "/system", d.group.system);
    if (g.contains("sex")) read_sex(r, g["sex"], gat + "/sex", d.group.sex);
    if (g.contains("parent")) r.string(g["parent"], gat + "/parent", d.group.parent);
    if (g.contains("listed_in")) r.string(g["listed_in"], gat + "/listed_in", d.group.listed_in);
    out.push_back(d);
  }
}

// Adds palette colours; a name may be given once.
void read_materials(reader& r, const json& v, const std::string& at, body_plan& plan) {
  if (!v.is_object()) return r.fail(at, "expected an object of materials");
  for (auto& [name, m] : v.items()) {
    std::string mat = at + "/" + name;
    material_plan mp;
    mp.name = name;
    // Looks through the whole palette so far, so a set file cannot redefine a colour of the top
    // file or of an earlier set file.
    if (plan.find_material(name)) {
      r.fail(mat, "the palette already has \"" + name + "\"");
      continue;
    }
    if (!m.is_object() || !m.contains("color")) {
      r.fail(mat, "expected an object with \"color\"");
      continue;
    }
    r.only(m, mat, {"color", "xray"});
    r.colour(m["color"], mat + "/color", mp.normal);
    // Without its own, the faded look is the colour washed towards white.
    mp.xray = {0.5f + 0.5f * mp.normal[0], 0.5f + 0.5f * mp.normal[1], 0.5f + 0.5f * mp.normal[2],
               0.25f};
    // The washed colour stands if this one is absent or unreadable: a red of 0.2 gives 0.6. An
    // "xray" of three numbers is opaque, since the alpha of 0.25 belongs to the derived colour.
    if (m.contains("xray")) r.colour(m["xray"], mat + "/xray", mp.xray);
    // Added even when its colour was bad, so the parts that name it are not reported as having no
    // known material.
    plan.materials.push_back(mp);
  }
}

// Reads an array of entries and then checks the parts they became. One entry may add none, one or
// many, so the checks run over whatever was appended since before. Needs the palette to be filled
// already.
void read_parts(reader& r, const json& parts, const std::string& at, const file_defaults& d,
                body_plan& plan) {
  if (!parts.is_array()) return r.fail(at, "expected an array");
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string pat = at + "/" + std::to_string(i);
    size_t before = plan.parts.size();
    read_part(r, parts[i], pat, d, plan.parts);
    for (size_t k = before; k < plan.parts.size(); ++k) {
      part_plan& p = plan.parts[k];
      // Set ahead of the holder test below, which refuses parts that belong to a set.
      p.set = d.set;
      if (p.group.empty()) r.fail(pat, "\"" + p.name + "\" has no group");
      if (p.material.empty() || !plan.find_material(p.material))
        r.fail(pat, "\"" + p.name + "\" names no known material (\"" + p.material + "\")");
      // The holder must stand earlier in the vector, which rules out a part holding itself and any
      // ring of holders. It must be unturned, so that the offset between the two origins in the
      // body is also the offset in the holder's own axes. The vector does not grow in this loop,
      // so comparing the pointers is valid.
      const part_plan* holder = p.holder.empty() ? nullptr : find_part(plan.parts, p.holder);
      if (!p.holder.empty() &&
          (!holder || holder >= &p || selectable(*holder) || holder->sex != p.sex ||
           !(holder->rotation == quat::identity()) || !holder->set.empty() || !p.set.empty()))
        r.fail(pat + "/holder",
               "\"" + p.holder + "\" is no unturned part before it of its body that takes no taps");
    }
  }
}

// Reads one system's file into plan.parts and its group entries into the shared list. A missing or
// bad default is reported and left empty, and the parts are still read, which can add a message
// for each part that needed it.
void read_system_file(const std::filesystem::path& path, const std::string& shown, body_plan& plan,
                      std::vector<declared_group>& groups, std::vector<std::string>& errors) {
  json doc;
  if (!read_json(path, shown, doc, errors)) return;
  reader r(shown, errors);
  r.only(doc, "", {"system", "group", "material", "sex", "groups", "parts"});
  file_defaults d;
  if (!doc.contains("system") || !r.string(doc["system"], "/system", d.system))
    if (!doc.contains("system")) r.fail("", "missing \"system\"");
  if (doc.contains("group")) r.string(doc["group"], "/group", d.group);
  if (doc.contains("material")) r.string(doc["material"], "/material", d.material);
  if (doc.contains("sex")) read_sex(r, doc["sex"], "/sex", d.sex);
  if (doc.contains("groups")) read_groups(r, doc["groups"], "/groups", groups);
  // A missing "parts" is passed on as null, so read_parts reports it like any other value that is
  // not an array.
  read_parts(r, doc.contains("parts") ? doc["parts"] : json(), "/parts", d, plan);
}

// A set file: palette colours of its own and the sets, each with its parts.
void read_set_file(const std::filesystem::path& path, const std::string& shown, body_plan& plan,
                   std::vector<std::string>& errors) {
  json doc;
  if (!read_json(path, shown, doc, errors)) return;
  reader r(shown, errors);
  r.only(doc, "", {"materials", "sets"});
  // The file's own colours go in first, because the sets below look up theirs in the palette.
  if (doc.contains("materials")) read_materials(r, doc["materials"], "/materials", plan);
  if (!doc.contains("sets") || !doc["sets"].is_array())
    return r.fail("/sets", "expected an array of sets");
  static const std::map<std::string, explorer> explorers{
      {"region", explorer::region}, {"teeth", explorer::teeth}, {"vertebrae", explorer::vertebrae}};
  for (size_t i = 0; i < doc["sets"].size(); ++i) {
    std::string at = "/sets/" + std::to_string(i);
    const json& v = doc["sets"][i];
    if (!v.is_object()) {
      r.fail(at, "expected an object");
      continue;
    }
    r.only(v, at, {"name", "explorer", "system", "position", "material", "parts"});
    set_plan set;
    bool ok = v.contains("name") && r.string(v["name"], at + "/name", set.name);
    if (!v.contains("name")) r.fail(at, "missing \"name\"");
    std::string kind;
    if (!v.contains("explorer")) {
      ok = (r.fail(at, "missing \"explorer\""), false);
    } else if (r.string(v["explorer"], at + "/explorer", kind)) {
      auto e = explorers.find(kind);
      if (e == explorers.end())
        ok = (r.fail(at + "/explorer", "expected \"region\", \"teeth\" or \"vertebrae\""), false);
      else
        set.explorer = e->second;
    }
    if (!v.contains("system") || !r.string(v["system"], at + "/system", set.system)) {
      if (!v.contains("system")) r.fail(at, "missing \"system\"");
      ok = false;
    }
    if (v.contains("position")) ok = r.vector(v["position"], at + "/position", set.position) && ok;
    // Teeth and vertebrae share one look, which their explorers paint back on a release.
    if (set.explorer != explorer::region) {
      if (!v.contains("material") || !r.string(v["material"], at + "/material", set.material) ||
          !plan.find_material(set.material)) {
        r.fail(at + "/material", "a set of teeth or vertebrae needs one known palette colour");
        ok = false;
      }
    } else if (v.contains("material")) {
      ok = (r.fail(at + "/material", "a region's parts have colours of their own"), false);
    }
    // The parts of a refused set are not read, so their own problems come up once the set itself
    // is right.
    if (!ok) continue;
    // Parts of a set take its name as their group, its system and its colour, and belong to both
    // sexes.
    file_defaults d;
    d.system = set.system;
    d.group = set.name;
    d.material = set.material;
    d.set = set.name;
    plan.sets.push_back(set);
    size_t before = plan.parts.size();
    read_parts(r, v.contains("parts") ? v["parts"] : json(), at + "/parts", d, plan);
    if (plan.parts.size() == before) r.fail(at + "/parts", "a set needs at least one part");
    // A part may give "group" or "sex" as any part can, so the values are compared afterwards;
    // repeating the set's own name is accepted.
    for (size_t k = before; k < plan.parts.size(); ++k)
      if (plan.parts[k].group != set.name || plan.parts[k].sex != sex::both)
        r.fail(at + "/parts", "\"" + plan.parts[k].name + "\" sets a group or sex inside a set");
  }
}

// Builds the group tree: the declared groups, the groups the body's selectable
// parts name, and for each system a group of the system's name holding the
// system's groups that name no parent. A group of one sex lives under that
// sex's root, so it can only sit in a group of the same sex.
void read_labels_file(const std::filesystem::path& path, const std::string& shown, body_plan& plan,
                      std::vector<std::string>& errors) {
  // Reads the layout numbers, the label sets and the labels into plan.labels. Entries that are
  // objects are kept even with a bad field, the message in errors being what marks the failure.
  json doc;
  if (!read_json(path, shown, doc, errors)) return;
  reader r(shown, errors);
  r.only(doc, "", {"sets", "scale", "gap", "column", "spacing", "labels"});
  labels_plan& out = plan.labels;
  // Keys left out keep the defaults of labels_plan. Scale and spacing must be above zero, whereas
  // gap and column may be zero or negative.
  if (doc.contains("scale")) r.positive(doc["scale"], "/scale", out.scale);
  if (doc.contains("gap")) r.number(doc["gap"], "/gap", out.gap);
  if (doc.contains("column")) r.number(doc["column"], "/column", out.column);
  if (doc.contains("spacing")) r.positive(doc["spacing"], "/spacing", out.spacing);
  for (const char* list : {"sets", "labels"})
    if (!doc.contains(list) || !doc[list].is_array())
      r.fail(std::string("/") + list, "expected an array");
  // doc is not const, so looking up a missing "sets" yields null rather than being invalid; the
  // array test then skips the loop, and the message above is the only one.
  for (size_t i = 0; doc["sets"].is_array() && i < doc["sets"].size(); ++i) {
    const json& v = doc["sets"][i];
    std::string at = "/sets/" + std::to_string(i);
    if (!v.is_object()) {
      r.fail(at, "expected an object");
      continue;
    }
    r.only(v, at, {"name", "color"});
    label_set_plan set;
    // A missing key is read as null, so one call reports both an absent and a wrong value.
    r.string(v.value("name", json()), at + "/name", set.name);
    r.colour(v.value("color", json()), at + "/color", set.color);
    out.sets.push_back(set);
  }
  for (size_t i = 0; doc["labels"].is_array() && i < doc["labels"].size(); ++i) {
    const json& v = doc["labels"][i];
    std::string at = "/labels/" + std::to_string(i);
    if (!v.is_object()) {
      r.fail(at, "expected an object");
      continue;
    }
    r.only(v, at, {"part", "text", "side"});
    label_plan label;
    r.string(v.value("part", json()), at + "/part", label.part);
    // The text defaults to the part's name and is set before "text" is looked at, so a failed read
    // leaves it in place.
    label.text = label.part;
    if (v.contains("text")) r.string(v["text"], at + "/text", label.text);
    std::string side;
    if (r.string(v.value("side", json()), at + "/side", side)) {
      if (side != "left" && side != "right") r.fail(at + "/side", "expected \"left\" or \"right\"");
      label.right = side == "right";
    }
    out.labels.push_back(label);
  }
}

// Works on a local list in order of first mention, with index mapping a name to its position, and
// fills plan.groups at the end. The stages depend on each other: parts supply systems and sexes,
// these decide the systems' groups, those supply parents, and the checks need the final parents.
void resolve_groups(body_plan& plan, const std::vector<declared_group>& declared,
                    const std::string& shown, std::vector<std::string>& errors) {
  std::vector<group_plan> groups;
  std::map<std::string, size_t> index;
  std::set<std::string> with_parts, mixed;
  // Declared groups go in before those the parts name, so what a plan file states about a group
  // wins. Of two declarations the first is kept.
  for (auto& d : declared) {
    if (!index.emplace(d.group.name, groups.size()).second) {
      errors.push_back(d.where + ": group \"" + d.group.name + "\" is declared twice");
      continue;
    }
    groups.push_back(d.group);
  }
  for (auto& p : plan.parts) {
    // Parts of sets and parts that take no taps do not create groups and have no say in a group's
    // sex.
    if (!p.set.empty() || !selectable(p)) continue;
    auto [it, fresh] = index.emplace(p.group, groups.size());
    // A group nobody declared takes its system and sex from the first part that names it.
    if (fresh) groups.push_back({p.group, p.system, "", p.sex});
    // Taken after the push, which may move the vector's contents.
    group_plan& g = groups[it->second];
    if (g.system.empty()) g.system = p.system;
    // A group made from its first part has that part's sex, so a mismatch on the first part can
    // only come from a declaration; a later one means the parts disagree. mixed limits this to one
    // message per group.
    bool first = with_parts.insert(g.name).second;
    if (g.sex != p.sex && mixed.insert(g.name).second)
      errors.push_back(shown + ": group \"" + g.name +
                       (first ? "\" is declared " + std::string(sex_name(g.sex)) +
                                    " but holds a part of another sex (\""
                              : "\" mixes parts of different sexes (\"") +
                       p.name + "\")");
  }
  for (auto& g : groups)
    if (g.system.empty())
      errors.push_back(shown + ": group \"" + g.name + "\" has no parts and names no system");

  // A vector rather than a set, so that the added system groups follow the order of the plan
  // instead of the alphabet.
  std::vector<std::string> systems;
  for (auto& g : groups)
    if (std::find(systems.begin(), systems.end(), g.system) == systems.end())
      systems.push_back(g.system);
  for (auto& system : systems) {
    // A group that already bears the system's name serves as its top group.
    if (index.count(system)) continue;
    // The system's group is shared when any of its top groups is; else of the one sex they have.
    std::set<body::sex> sexes;
    for (auto& g : groups)
      if (g.system == system && g.parent.empty()) sexes.insert(g.sex);
    // No group is added when each of the system's groups has a parent, or when its top groups are
    // male and female with none shared. In the second case they stay directly under their own
    // roots. Sexes {both, male} give a shared group, {male} a male one, {male, female} none.
    if (sexes.empty() || (sexes.size() > 1 && !sexes.count(sex::both))) continue;
    body::sex s = sexes.count(sex::both) ? sex::both : *sexes.begin();
    index.emplace(system, groups.size());
    groups.push_back({system, system, "", s});
  }
  for (auto& g : groups) {
    auto top = index.find(g.system);
    // The name test keeps a system's group from becoming its own parent. A male group whose
    // system's group is shared gets no parent and stays under the male root.
    if (g.parent.empty() && g.name != g.system && top != index.end() &&
        groups[top->second].sex == g.sex)
      g.parent = g.system;
  }

  // Covers the parents given in plan files; those filled in just above exist and match in sex
  // already.
  for (auto& g : groups) {
    if (g.parent.empty()) continue;
    auto it = index.find(g.parent);
    if (it == index.end()) {
      errors.push_back(shown + ": group \"" + g.name + "\" sits in \"" + g.parent +
                       "\", which is no group");
    } else if (groups[it->second].sex != g.sex) {
      errors.push_back(shown + ": group \"" + g.name + "\" (" + sex_name(g.sex) +
                       ") cannot sit in \"" + g.parent + "\" (" + sex_name(groups[it->second].sex) +
                       "): a group of one sex lives under that sex's root");
    }
  }
  for (auto& g : groups) {
    // Being listed is separate from sitting inside: a male group can be listed in a shared group
    // although it cannot have it as parent.
    if (g.listed_in.empty()) continue;
    auto it = index.find(g.listed_in);
    if (it == index.end())
      errors.push_back(shown + ": group \"" + g.name + "\" is listed in \"" + g.listed_in +
                       "\", which is no group");
    else if (groups[it->second].sex != sex::both)
      errors.push_back(shown + ": group \"" + g.name + "\" is listed in \"" + g.listed_in +
                       "\", which is not shared by both bodies");
  }
  // Parents first; what is left over sits in a cycle.
  std::set<std::string> placed;
  // Each pass adds the groups whose parent is already placed. For C in B, B in A, and A, listed in
  // that order, the first pass places A, the second B and the third C.
  while (plan.groups.size() < groups.size()) {
    size_t before = plan.groups.size();
    // An unknown parent has been reported above, so its group is let through here instead of being
    // called a cycle too.
    for (auto& g : groups)
      if (!placed.count(g.name) &&
          (g.parent.empty() || placed.count(g.parent) || !index.count(g.parent))) {
        plan.groups.push_back(g);
        placed.insert(g.name);
      }
    // A pass that adds nothing would repeat for ever. The groups still waiting, including those
    // that sit below a cycle, are reported and left out of plan.groups.
    if (plan.groups.size() == before) {
      for (auto& g : groups)
        if (!placed.count(g.name))
          errors.push_back(shown + ": group \"" + g.name + "\" sits inside itself");
      break;
    }
  }
}

// Every name is looked up by exact match somewhere, so roots, the scene's own
// objects, groups, sets and parts share one name space, and materials another.
void check_names(const body_plan& plan, const std::string& shown,
                 std::vector<std::string>& errors) {
  // The first to claim a name keeps it, so the claims run from the fixed names to the parts, and
  // the message falls on the later one while naming the earlier.
  std::map<std::string, std::string> owner;  // name -> what holds it
  auto claim = [&](const std::string& name, const std::string& what) {
    if (name.find('/') != std::string::npos)
      errors.push_back(shown + ": " + what + " \"" + name +
                       "\" holds a \"/\", which references read as a path");
    auto [it, fresh] = owner.emplace(name, "a " + what);
    if (!fresh)
      errors.push_back(shown + ": " + what + " \"" + name + "\" has the name of " + it->second);
  };
  for (auto& root : plan.roots) claim(root, "root");
  for (const char* name : {whole_body_view, stomach_view, orbit_pivot}) claim(name, "view");
  for (auto& g : plan.groups) claim(g.name, "group");
  for (auto& s : plan.sets) claim(s.name, "set");
  for (auto& p : plan.parts) claim(p.name, "part");

  // Kept apart from owner, so a part and its material may share a name.
  std::map<std::string, std::string> materials;
  auto material = [&](const std::string& name, const std::string& of) {
    auto [it, fresh] = materials.emplace(name, of);
    if (!fresh)
      errors.push_back(shown + ": the material \"" + name + "\" of " + of + " is that of " +
                       it->second);
  };
  material(select_material, "the selection");
  material(hide_material, "hidden parts");
  // Such a set has one material, named after the set, so its parts are passed over in the loop
  // below.
  for (auto& s : plan.sets)
    if (s.explorer != explorer::region) material(s.name, "set \"" + s.name + "\"");
  for (auto& p : plan.parts) {
    // Null for a part of the body, which belongs to no set.
    const set_plan* set = plan.find_set(p.set);
    if (set && set->explorer != explorer::region) continue;
    material(p.name, "part \"" + p.name + "\"");
    // A selectable body part takes two material names: "Liver" also claims "Liver Xray", so a
    // second part called "Liver Xray" clashes here although the part names differ.
    if (!set && selectable(p)) material(p.name + xray_suffix, "part \"" + p.name + "\"");
  }
}

}  // namespace

// These three are claimed as object names in check_names, so a root, group, set or part that uses
// one is reported. Changing a string changes which names a plan may use.
const char* const whole_body_view = "G_isolet";
const char* const stomach_view = "G_isolet (1)";
const char* const orbit_pivot = "transform_skeletontarget";
// The two material names are reserved in the same way, but among materials only.
const char* const select_material = "Select_material";
const char* const hide_material = "hide_material";
const char* const xray_suffix = " Xray";
const char* const parts_template = "body parts";

// The words match those read_sex accepts, so messages show a sex as a plan file writes it.
const char* sex_name(sex s) {
  switch (s) {
    case sex::both:
      return "both";
    case sex::male:
      return "male";
    case sex::female:
      return "female";
  }
  // Reached only by a value outside the enum. The switch has no default, which lets a compiler
  // warn when a new value lacks a case.
  return "both";
}

// Searches from the front and gives null when there is none. The pointer is good until materials
// next grows; the same holds for the two lookups below and their vectors.
const material_plan* body_plan::find_material(const std::string& name) const {
  for (auto& m : materials)
    if (m.name == name) return &m;
  return nullptr;
}

const group_plan* body_plan::find_group(const std::string& name) const {
  for (auto& g : groups)
    if (g.name == name) return &g;
  return nullptr;
}

const set_plan* body_plan::find_set(const std::string& name) const {
  for (auto& s : sets)
    if (s.name == name) return &s;
  return nullptr;
}

// Appends to errors without clearing it, so a caller that reuses a list must compare its size or
// pass an empty one. If the top file cannot be read, a default plan comes back.
body_plan load_body_plan(const std::filesystem::path& top, std::vector<std::string>& errors) {
  body_plan plan;
  std::string shown = top.filename().string();
  json doc;
  if (!read_json(top, shown, doc, errors)) return plan;
  reader r(shown, errors);
  r.only(
      doc, "",
      {"model", "roots", "statures", "materials", "detail", "groups", "systems", "sets", "labels"});
  if (doc.contains("model")) r.string(doc["model"], "/model", plan.model);
  if (doc.contains("roots")) {
    const json& roots = doc["roots"];
    r.only(roots, "/roots", {"both", "male", "female"});
    // The position of a key here is its index in plan.roots, so the order must not change.
    const char* keys[3] = {"both", "male", "female"};
    for (int i = 0; i < 3; ++i)
      if (roots.contains(keys[i]))
        r.string(roots[keys[i]], std::string("/roots/") + keys[i], plan.roots[i]);
  }
  if (doc.contains("statures")) {
    const json& s = doc["statures"];
    r.only(s, "/statures", {"male", "female"});
    if (s.contains("male")) r.positive(s["male"], "/statures/male", plan.male_stature);
    if (s.contains("female")) r.positive(s["female"], "/statures/female", plan.female_stature);
  }
  if (doc.contains("detail")) {
    const json& d = doc["detail"];
    r.only(d, "/detail", {"cells_across", "min_cell", "max_cell"});
    if (d.contains("cells_across"))
      r.positive(d["cells_across"], "/detail/cells_across", plan.detail.cells_across);
    if (d.contains("min_cell")) r.positive(d["min_cell"], "/detail/min_cell", plan.detail.min_cell);
    if (d.contains("max_cell")) r.positive(d["max_cell"], "/detail/max_cell", plan.detail.max_cell);
  }
  // A missing palette is passed as null and reported there.
  read_materials(r, doc.contains("materials") ? doc["materials"] : json(), "/materials", plan);
  std::vector<declared_group> groups;
  if (doc.contains("groups")) read_groups(r, doc["groups"], "/groups", groups);
  // Without system files there is no body to resolve, so the group and name checks are skipped
  // rather than adding messages that follow from this one.
  if (!doc.contains("systems") || !doc["systems"].is_array()) {
    r.fail("/systems", "expected an array of system files");
    return plan;
  }
  for (size_t i = 0; i < doc["systems"].size(); ++i) {
    std::string file;
    if (!r.string(doc["systems"][i], "/systems/" + std::to_string(i), file)) continue;
    // File names are relative to the top file's folder, and messages show them as the plan gives
    // them. The order of the list matters: a part can be "like" one from an earlier file, not a
    // later one.
    read_system_file(top.parent_path() / file, file, plan, groups, errors);
  }
  if (doc.contains("sets")) {
    if (!doc["sets"].is_array()) r.fail("/sets", "expected an array of set files");
    // The array test is repeated in the condition because the failure above does not leave the
    // block.
    for (size_t i = 0; doc["sets"].is_array() && i < doc["sets"].size(); ++i) {
      std::string file;
      if (r.string(doc["sets"][i], "/sets/" + std::to_string(i), file))
        read_set_file(top.parent_path() / file, file, plan, errors);
    }
  }
  if (doc.contains("labels")) {
    std::string file;
    if (r.string(doc["labels"], "/labels", file))
      read_labels_file(top.parent_path() / file, file, plan, errors);
  }
  // Has to wait until here, since a group may be declared in one file and filled in another.
  // check_names follows because the groups added for systems claim names too.
  resolve_groups(plan, groups, shown, errors);
  check_names(plan, shown, errors);
  return plan;
}

}  // namespace bq::body

/*
 * Plays a scenario script against the engine one step at a time and reports the results as JSON
 * lines. run passes each step to step, which finds its key in the step table and calls that
 * entry's function. Gestures queue scripted input and then advance frames until it is used up, so
 * the next step starts after they end. A mistake in a step throws script_error and ends the run,
 * while a failed expectation is counted and the run goes on. Each value read is remembered by its
 * target, for later "changed" expectations to compare with.
 */
#include "app/scenario_runner.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/object_probe.h"
#include "platform/content/reflection.h"
#include "platform/core/log.h"
#include "platform/render/png_file.h"
#include "platform/scene/lookup_trace.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_system.h"

namespace bq {

using nlohmann::json;

namespace {

// Carries a script or content mistake from any depth up to run, which adds the file and the step's
// number. It is the only exception type run catches.
struct script_error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The result refers into `o`, so it must not outlive it. `step` serves only to name the step in
// the message.
const json& need(const json& o, const char* key, const char* step) {
  if (!o.is_object() || !o.contains(key))
    throw script_error(std::string("\"") + step + "\" needs \"" + key + "\"");
  return o.at(key);
}

// Takes whole and fractional numbers alike, but no number written as a string.
double number(const json& v, const char* what) {
  if (!v.is_number()) throw script_error(std::string(what) + " must be a number, not " + v.dump());
  return v.get<double>();
}

// The operations that stopped at a lookup since the last log step.
json stops_since_last_log() {
  json out = json::array();
  for (auto& m : stop_trace().take())
    out.push_back(
        {{"in", m.in}, {"operation", m.operation}, {"name", m.name}, {"wanted", m.wanted}});
  return out;
}

}  // namespace

// Compares two JSON values piece by piece, with the tolerance applied to each number on its own:
// [1, 0.50005] equals [1.0, 0.5]. Arrays must agree in order and length.
bool loosely_equal(const json& a, const json& b) {
  if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) <= 1e-4;
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!loosely_equal(a[i], b[i])) return false;
    return true;
  }
  if (a.is_object() && b.is_object()) {
    // With equal sizes and unique keys, finding every key of a in b is enough; b can have none
    // left over.
    if (a.size() != b.size()) return false;
    for (auto it = a.begin(); it != a.end(); ++it)
      if (!b.contains(it.key()) || !loosely_equal(it.value(), b.at(it.key()))) return false;
    return true;
  }
  // Strings, booleans, nulls and pairs of different types must match exactly, so 1 does not equal
  // true.
  return a == b;
}

scenario_runner::scenario_runner(engine& e, scripted_input& input, double frame_time,
                                 const class_registry& classes, std::ostream& out,
                                 std::ostream& err, render_backend* pixels)
    : e_(e),
      input_(input),
      frame_time_(frame_time),
      pixels_(pixels),
      classes_(classes),
      out_(out),
      err_(err) {}

// Returns 2 for a script mistake even when expectations had already failed, 1 for failures alone
// and 0 otherwise. An empty array passes with 0 of each.
int scenario_runner::run(const json& steps, const std::string& file) {
  if (!steps.is_array()) {
    err_ << file << ": \"steps\" must be an array\n";
    return 2;
  }
  for (size_t i = 0; i < steps.size(); ++i) {
    try {
      step(steps[i]);
    } catch (const script_error& ex) {
      // Steps are numbered from 0. The counts so far are still printed, so the output ends with
      // the same kind of line either way.
      err_ << file << ": step " << i << ": " << ex.what() << "\n";
      out_ << passed << " passed, " << failed << " failed\n";
      return 2;
    }
  }
  out_ << passed << " passed, " << failed << " failed\n";
  return failed ? 1 : 0;
}

// Runs frames until the queued gesture is used up. Without this the next step would act in the
// middle of it.
void scenario_runner::settle_input() {
  while (!input_.idle()) e_.step(frame_time_);
}

void scenario_runner::run_for(double seconds) {
  // The small allowance absorbs rounding in the summed frame times, which could otherwise fall
  // just short of the end and cost one frame more. With frames of 1/60 s, 0.5 s takes 30 frames,
  // and 0 s takes none.
  double until = e_.clock.precise_time() + seconds - 1e-9;
  while (e_.clock.precise_time() < until) e_.step(frame_time_);
}

scene_object& scenario_runner::object_named(const json& name) {
  // A reference field names the object it points at, so a script needs no path in advance.
  if (name.is_object()) {
    // Goes through read, so the reference is also remembered as a value for "changed". The path it
    // gives is then looked up like a name written in the script, and references may nest.
    json path = read(name);
    if (!path.is_string())
      throw script_error(name.dump() + " names no object (it reads " + path.dump() + ")");
    return object_named(path);
  }
  if (!name.is_string())
    throw script_error("an object is named by a string or a reference field, not " + name.dump());
  auto* o = e_.scene().find_any(name.get<std::string>());
  // Callers get a reference and need no null check, as an unknown name ends the run here.
  if (!o) throw script_error("no object \"" + name.get<std::string>() + "\" in the scene");
  return *o;
}

// Checks the shape only; a point outside the screen is accepted.
vec2 scenario_runner::point_of(const json& v, const char* what) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    throw script_error(std::string(what) + " must be [x, y] in pixels, not " + v.dump());
  return {v[0].get<float>(), v[1].get<float>()};
}

scenario_runner::motion scenario_runner::motion_of(const json& v, const char* step) {
  // Values in braces are evaluated from left to right, so when several keys are absent the first
  // of from, to and seconds is the one reported.
  return {point_of(need(v, "from", step), "from"), point_of(need(v, "to", step), "to"),
          number(need(v, "seconds", step), "seconds")};
}

vec2 scenario_runner::object_centre(const json& name) {
  return centre_on_screen(object_named(name));
}

// Only the centre has to be on the screen; an object partly outside still counts. The upper edges
// are excluded: on a screen 1080 wide, x = 1079.5 is accepted and 1080 is not.
vec2 scenario_runner::centre_on_screen(scene_object& o) {
  auto r = screen_rect(e_, o);
  if (!r) throw script_error("\"" + o.name + "\" has no place on the screen");
  vec2 c = r->min() + r->size() * 0.5f;
  if (c.x < 0 || c.y < 0 || c.x >= static_cast<float>(e_.screen.width) ||
      c.y >= static_cast<float>(e_.screen.height))
    throw script_error("\"" + o.name + "\" is off the screen");
  return c;
}

// Each check has its own message, so a press that could not work ends the run with the reason
// instead of tapping without effect.
vec2 scenario_runner::button_centre(const json& path) {
  auto& o = object_named(path);
  if (!o.get_component<button>()) throw script_error("\"" + o.name + "\" is not a button");
  if (!o.active_in_hierarchy()) throw script_error("button \"" + o.name + "\" is not active");
  vec2 c = centre_on_screen(o);
  // A finger there presses whatever is on top: say so when that is not the button.
  auto* top = e_.ui().raycast(c);
  // A hit on something below the button in the tree, such as its caption, counts as the button. No
  // hit at all is an error too.
  if (!top || (&top->object() != &o && !top->transform().is_child_of(o.transform())))
    throw script_error("button \"" + o.name + "\" is covered by " +
                       (top ? "\"" + top->object().name + "\"" : std::string("nothing it draws")));
  return c;
}

// Leaves an existing focus alone. Otherwise exactly one input field must be active, and it is
// activated directly, without a tap.
void scenario_runner::focus_input_field() {
  if (e_.ui().focused_field()) return;
  input_field* only = nullptr;
  for (auto* f : e_.scene().components_of<input_field>()) {
    if (!f->is_active_and_enabled()) continue;
    // A second active field makes the choice ambiguous, so the script has to press one itself.
    if (only)
      throw script_error("no input field has focus and several are active: press one first");
    only = f;
  }
  if (!only) throw script_error("no active input field to type into");
  only->activate();
}

// Fills `shot` from the renderer given for pixels, or from the engine's own when there is none.
void scenario_runner::capture_frame(texture& shot, const char* step) {
  render_backend& drawer = pixels_ ? *pixels_ : e_.renderer();
  // This is a full engine step, so every screenshot or pixel check also moves the scene on by one
  // frame.
  e_.step_drawn_by(drawer, frame_time_);
  if (!drawer.capture(shot))
    throw script_error(std::string("\"") + step +
                       "\" needs a renderer that draws pixels; this one is \"" + drawer.name() +
                       "\"");
}

// Passes when one of the pixels around the object's centre is within the tolerance on all three
// channels. The script's values and the object are checked first, so a mistake there is reported
// before a frame is drawn.
void scenario_runner::expect_pixel(const json& v) {
  const json& near = need(v, "near", "expect_pixel");
  if (!near.is_array() || near.size() != 3 ||
      !std::all_of(near.begin(), near.end(), [](const json& c) { return c.is_number(); }))
    throw script_error("\"near\" must be [r, g, b] from 0 to 1, not " + near.dump());
  double tolerance = number(need(v, "tolerance", "expect_pixel"), "tolerance");
  if (tolerance < 0) throw script_error("\"tolerance\" must be 0 or more");
  auto& o = object_named(need(v, "object", "expect_pixel"));
  vec2 c = centre_on_screen(o);
  texture shot;
  capture_frame(shot, "expect_pixel");

  // A ray through the centre of the bounds may pass just beside a thin or curved
  // part, so the closest of the few pixels around it counts. Rows run from the top.
  constexpr int reach = 2;
  // Screen y counts up from the bottom and image rows count down from the top: in an image 2340
  // high, y = 100.5 falls in row 2340 - 1 - 100 = 2239.
  int cx = static_cast<int>(c.x), cy = shot.height - 1 - static_cast<int>(c.y);
  double best = 1e9;
  int best_x = cx, best_y = cy;
  color32 best_pixel{};
  // Up to 5 by 5 pixels are tried. The limits keep the search inside the image: a centre in column
  // 0 tries columns 0 to 2.
  for (int y = std::max(cy - reach, 0); y <= std::min(cy + reach, shot.height - 1); ++y)
    for (int x = std::max(cx - reach, 0); x <= std::min(cx + reach, shot.width - 1); ++x) {
      color32 p = shot.pixels[static_cast<size_t>(y) * shot.width + x];
      const uint8_t channels[3] = {p.r, p.g, p.b};
      double off = 0;
      // The distance is that of the worst channel, not a sum. A pixel of 255, 128, 0 against [1,
      // 0.5, 0] is off by 128/255 - 0.5, about 0.002.
      for (int i = 0; i < 3; ++i)
        off = std::max(off, std::fabs(channels[i] / 255.0 - near[i].get<double>()));
      // On a tie the pixel met first stays, which is the upper one, then the left one.
      if (off < best) {
        best = off;
        best_x = x;
        best_y = y;
        best_pixel = p;
      }
    }
  // A distance equal to the tolerance passes.
  bool ok = best <= tolerance;
  (ok ? passed : failed)++;
  // Rounds to three decimals for the report only, so 128 prints as 0.502; the comparison above
  // used the full value.
  auto unit = [](uint8_t b) { return std::round(b / 255.0 * 1000) / 1000; };
  json actual = json::array({unit(best_pixel.r), unit(best_pixel.g), unit(best_pixel.b)});
  // Turned back to an origin at the bottom left, so that a script can use the point in a tap: row
  // 2239 of 2340 becomes y = 100.
  json at = json::array({best_x, shot.height - 1 - best_y});
  out_ << json{{"expect_pixel", v}, {"at", at}, {"actual", actual}, {"passed", ok}}.dump() << "\n";
  if (!ok)
    err_ << "expectation failed: \"" << o.name << "\" shows " << actual.dump() << " at "
         << at.dump() << ", expected " << near.dump() << " within " << tolerance << "\n";
}

// Reads a property or a component's field, and "property" wins when a target has both. A target
// that cannot be read throws and leaves no remembered value.
json scenario_runner::read(const json& target) {
  if (!target.is_object()) throw script_error("a target must be an object, not " + target.dump());
  auto& o = object_named(need(target, "object", "get"));
  if (target.contains("property")) {
    const json& p = target.at("property");
    if (!p.is_string()) throw script_error("\"property\" must be a string");
    std::string error;
    auto v = read_property(e_, o, p.get<std::string>(), error);
    // The error string decides, not the value, since null is a valid reading.
    if (!error.empty()) throw script_error(error);
    // The key is the target's JSON text. The library keeps object keys sorted, so the order in
    // which a script writes them makes no difference.
    last_read_[target.dump()] = v;
    return v;
  }
  auto [c, k] = component_of(o, need(target, "component", "get"));
  const json& field = need(target, "field", "get");
  if (!field.is_string()) throw script_error("\"field\" must be a string");
  auto* f = k->field(field.get<std::string>());
  if (!f) throw script_error(k->name() + " has no field " + field.dump());
  json value = f->read(*c);
  last_read_[target.dump()] = value;
  return value;
}

// Finds both the component on the object and the registered description of its class. Fields and
// operations are looked up in the description and then applied to the component, so both must
// exist, and neither pointer returned is null.
std::pair<component*, const component_class*> scenario_runner::component_of(scene_object& o,
                                                                            const json& cls) {
  if (!cls.is_string()) throw script_error("\"component\" must be a string");
  auto* c = o.get_component(cls.get<std::string>());
  auto* k = classes_.find(cls.get<std::string>());
  if (!c || !k) throw script_error("\"" + o.name + "\" has no component " + cls.dump());
  return {c, k};
}

// One kind of step: its key, how --help shows it, and what it does with its value.
struct scenario_runner::step_kind {
  const char* name;
  const char* example;  // the step as a script writes it
  const char* help;     // what it does; lines after the first continue it
  // A plain function pointer, so an entry gets the runner as an argument instead of capturing it.
  void (*run)(scenario_runner& r, const json& v);
};

std::span<const scenario_runner::step_kind> scenario_runner::step_kinds() {
  using r_t = scenario_runner;
  // Built on the first call and kept, so the returned span stays valid. The help lists the entries
  // in this order, and names must be unique because step takes the first match.
  static const step_kind kinds[] = {
      {"tap", R"({"tap": [x, y]})",
       "a finger down and up at a screen point (pixels,\norigin bottom left)",
       [](r_t& r, const json& v) { r.tap_at(r.point_of(v, "tap")); }},
      {"tap_object", R"({"tap_object": "Name"})",
       "a tap at the centre of that object's on-screen bounds",
       [](r_t& r, const json& v) { r.tap_at(r.object_centre(v)); }},
      {"double_tap", R"({"double_tap": [x, y]})", "two taps 0.2 s apart",
       [](r_t& r, const json& v) { r.double_tap_at(r.point_of(v, "double_tap")); }},
      {"double_tap_object", R"({"double_tap_object": "Name"})",
       "two taps 0.2 s apart on that object",
       [](r_t& r, const json& v) { r.double_tap_at(r.object_centre(v)); }},
      {"drag", R"({"drag": {"from": [x, y], "to": [x, y], "seconds": s}})", "one finger moving",
       [](r_t& r, const json& v) {
         // The whole motion is read before any input is queued, so a bad key starts no gesture.
         auto m = r.motion_of(v, "drag");
         r.input_.drag(m.from, m.to, m.seconds);
         r.settle_input();
       }},
      {"pinch", R"({"pinch": {"center": [x, y], "from": d0, "to": d1, "seconds": s}})",
       "two fingers moving from d0 to d1 pixels apart",
       [](r_t& r, const json& v) {
         // Here "from" and "to" are distances in pixels, not points as in drag and pan2.
         r.input_.pinch(r.point_of(need(v, "center", "pinch"), "center"),
                        static_cast<float>(number(need(v, "from", "pinch"), "from")),
                        static_cast<float>(number(need(v, "to", "pinch"), "to")),
                        number(need(v, "seconds", "pinch"), "seconds"));
         r.settle_input();
       }},
      {"pan2", R"({"pan2": {"from": [x, y], "to": [x, y], "seconds": s}})",
       "two fingers moving together",
       [](r_t& r, const json& v) {
         auto m = r.motion_of(v, "pan2");
         r.input_.pan2(m.from, m.to, m.seconds);
         r.settle_input();
       }},
      {"press", R"({"press": "Canvas/path/to/Button"})", "a UI button by its scene path",
       [](r_t& r, const json& v) { r.tap_at(r.button_centre(v)); }},
      {"type", R"({"type": "text"})", "typing into the focused input field (\"\\b\" deletes)",
       [](r_t& r, const json& v) {
         if (!v.is_string()) throw script_error("\"type\" takes the text to type");
         // Focus has to be settled before the text is queued, since typing goes to the focused
         // field.
         r.focus_input_field();
         r.input_.type_text(v.get<std::string>());
         r.settle_input();
       }},
      {"key", R"({"key": "escape"})",
       "a key (escape is the back key; also back, enter,\nbackspace, tab, space)",
       [](r_t& r, const json& v) { r.press_key(v); }},
      {"call",
       R"({"call": {"object": "Game", "component": "kmain", "method": "hide", "args": []}})",
       "an operation of a component, as a button binds it",
       [](r_t& r, const json& v) { r.call(v); }},
      {"set_active", R"({"set_active": {"object": "Name", "active": false}})",
       "sets an object's own active flag, as content\ncannot for objects it includes",
       [](r_t& r, const json& v) { r.set_active(v); }},
      {"wait", R"({"wait": seconds})", "let that much time pass",
       [](r_t& r, const json& v) {
         double secs = number(v, "wait");
         if (secs < 0) throw script_error("\"wait\" takes seconds of 0 or more");
         r.run_for(secs);
       }},
      {"frames", R"({"frames": n})", "let n frames pass",
       [](r_t& r, const json& v) {
         // A number written with a decimal point, such as 2.0, is refused even when its value is
         // whole.
         if (!v.is_number_integer() || v.get<int64_t>() < 0)
           throw script_error("\"frames\" takes a whole number of 0 or more");
         for (int64_t i = 0; i < v.get<int64_t>(); ++i) r.e_.step(r.frame_time_);
       }},
      {"screenshot", R"({"screenshot": "out.png"})", "what the screen shows, as an RGB PNG",
       [](r_t& r, const json& v) { r.screenshot(v); }},
      {"get", R"({"get": {"object": "Name or path", "component": "kmain", "field": "objectname"}})",
       "prints a component's field, state included; a\n"
       "reference reads as its target's scene path, and any\n"
       "\"object\" may be such a reference field instead of a\n"
       "name: {\"object\": {\"object\": \"Game\", \"component\":\n"
       "\"kmain\", \"field\": \"hideimg\"}, ...}. With\n"
       "\"property\": \"text\" in place of component and field,\n"
       "a property of the object (listed below)",
       [](r_t& r, const json& v) {
         // The read finishes before anything is written, so a target that throws leaves no partial
         // line.
         r.out_ << json{{"get", v}, {"value", r.read(v)}}.dump() << "\n";
       }},
      {"expect", R"({"expect": {<same target as get>, "equals": value}})",
       "numbers compare within 1e-4; with \"changed\": true\n"
       "(or false) in place of \"equals\", the value differs\n"
       "from (or is) what the last get or expect of that\n"
       "target read",
       [](r_t& r, const json& v) { r.expect(v); }},
      {"expect_pixel", R"({"expect_pixel": {"object": "Name", "near": [r, g, b], "tolerance": t}})",
       "a pixel by the centre of the object's on-screen\n"
       "bounds is within t of that colour (0 to 1)",
       [](r_t& r, const json& v) { r.expect_pixel(v); }},
      {"log", R"({"log": true})",
       "the log lines written since the last such step, and\n"
       "under \"missing\" each operation that stopped there\n"
       "because a lookup found nothing: the class (\"in\"), the\n"
       "operation, the name looked up and the class wanted",
       [](r_t& r, const json&) {
         // The step's value is not looked at: {"log": false} prints the same line.
         r.out_ << json{{"log", platform_log().take()}, {"missing", stops_since_last_log()}}.dump()
                << "\n";
       }},
  };
  return kinds;
}

// One entry of the help: the key, then from `column` on the help, whose later
// lines start there too; a key too long to share its line has one to itself.
static void help_row(std::string& out, const std::string& key, const char* help,
                     std::size_t column) {
  const std::string indent(column, ' ');
  out += "  " + key;
  std::size_t used = key.size() + 2;
  // For column 20, "text" uses 6 characters with its indent and gets 14 spaces. A key that reaches
  // the column exactly also moves its help to the next line, so at least one space always parts
  // the two.
  out += used < column ? std::string(column - used, ' ') : "\n" + indent;
  for (const char* c = help; *c; ++c) out += *c == '\n' ? "\n" + indent : std::string(1, *c);
  out += "\n";
}

// Built from the same tables that run the steps and read the properties, so the help cannot list a
// name that they do not know.
std::string scenario_runner::steps_help() {
  std::string out;
  for (auto& k : step_kinds()) help_row(out, k.example, k.help, 37);
  out += "properties an object has for get and expect:\n";
  for (auto& p : object_properties()) help_row(out, p.name, p.help, 20);
  return out;
}

void scenario_runner::tap_at(vec2 p) {
  input_.tap(p);
  settle_input();
}

void scenario_runner::double_tap_at(vec2 p) {
  input_.double_tap(p, 0.2);
  settle_input();
}

void scenario_runner::press_key(const json& v) {
  // "back" and "escape" are two names for one key.
  static const std::pair<const char*, key> keys[] = {
      {"escape", key::escape},       {"back", key::escape}, {"enter", key::enter},
      {"backspace", key::backspace}, {"tab", key::tab},     {"space", key::space}};
  if (!v.is_string()) throw script_error("\"key\" takes a key name");
  auto it = std::find_if(std::begin(keys), std::end(keys),
                         [&](auto& k) { return v.get<std::string>() == k.first; });
  if (it == std::end(keys)) throw script_error("unknown key " + v.dump());
  input_.press_key(it->second);
  // One frame is run so that the key is taken up before the next step; unlike the gestures, this
  // does not wait for the input to be idle.
  e_.step(frame_time_);
}

// Invokes the operation directly, without input or a frame. Anything it leaves to a later frame
// happens once a following step runs one.
void scenario_runner::call(const json& v) {
  auto& o = object_named(need(v, "object", "call"));
  auto [c, k] = component_of(o, need(v, "component", "call"));
  const json& method = need(v, "method", "call");
  if (!method.is_string()) throw script_error("\"method\" must be a string");
  auto* op = k->operation(method.get<std::string>());
  if (!op) throw script_error(k->name() + " has no operation " + method.dump());
  // "args" may be left out and then counts as an empty list.
  json args = v.contains("args") ? v.at("args") : json::array();
  // An empty string means success. Any other result is a script error that ends the run, not a
  // failed expectation.
  if (auto error = op->invoke(*c, args); !error.empty()) throw script_error(error);
}

// Changes only the object's own flag; under an inactive parent its "active" property still reads
// false.
void scenario_runner::set_active(const json& v) {
  auto& o = object_named(need(v, "object", "set_active"));
  const json& active = need(v, "active", "set_active");
  if (!active.is_boolean()) throw script_error("\"active\" takes true or false");
  o.set_active(active.get<bool>());
}

void scenario_runner::screenshot(const json& v) {
  if (!v.is_string() || v.get<std::string>().empty())
    throw script_error("\"screenshot\" takes a file name");
  texture shot;
  capture_frame(shot, "screenshot");
  std::string error;
  // Written without the alpha channel. A failed write ends the run as a script error.
  if (!write_png(shot, v.get<std::string>(), error, png_channels::rgb)) throw script_error(error);
}

void scenario_runner::expect(const json& v) {
  json target = v;
  // The two sides are equal when both keys are present or both are absent, so this demands exactly
  // one of them.
  if (!target.is_object() || target.contains("equals") == target.contains("changed"))
    throw script_error("\"expect\" needs \"equals\" or \"changed\"");
  if (target.contains("equals")) {
    json want = target.at("equals");
    // With the expected value taken out, what remains is the same target a get would write, and so
    // it has the same key among the remembered values.
    target.erase("equals");
    json got = read(target);
    json line{{"expect", target}, {"equals", want}};
    settle_expectation(line, loosely_equal(got, want), got,
                       target.dump() + " is " + got.dump() + ", expected " + want.dump());
    return;
  }
  const json& changed = target.at("changed");
  if (!changed.is_boolean()) throw script_error("\"changed\" takes true or false");
  bool want_change = changed.get<bool>();
  target.erase("changed");
  // Looked up before the new read, which would itself create the entry and hide that there was no
  // earlier value.
  auto before = last_read_.find(target.dump());
  if (before == last_read_.end())
    throw script_error("\"changed\" needs an earlier get or expect of " + target.dump());
  // Must be a copy: the read below stores its result under the same key and overwrites this entry.
  json was = before->second;
  json got = read(target);
  json line{{"expect", target}, {"changed", want_change}, {"before", was}};
  // If the value was 3 and is still 3, "changed": true fails and "changed": false passes.
  // Differences within the tolerance of loosely_equal do not count as a change.
  settle_expectation(line, !loosely_equal(got, was) == want_change, got,
                     target.dump() + " is " + got.dump() + (want_change ? ", still" : ", not") +
                         " as it was before");
}

// Counts the result and prints its line. A failure adds the value found under "actual" and a
// sentence on the error stream, but does not throw, so the steps after it still run.
void scenario_runner::settle_expectation(json& line, bool ok, const json& got,
                                         const std::string& failure) {
  (ok ? passed : failed)++;
  line["passed"] = ok;
  if (!ok) {
    line["actual"] = got;
    err_ << "expectation failed: " << failure << "\n";
  }
  out_ << line.dump() << "\n";
}

void scenario_runner::step(const json& s) {
  // Exactly one key is demanded because the key alone selects what to do; a second one would leave
  // the order open.
  if (!s.is_object() || s.size() != 1)
    throw script_error("a step is an object with exactly one key, not " + s.dump());
  const std::string& kind = s.begin().key();
  for (auto& k : step_kinds())
    if (kind == k.name) return k.run(*this, s.begin().value());
  throw script_error("unknown step \"" + kind + "\"");
}

}  // namespace bq

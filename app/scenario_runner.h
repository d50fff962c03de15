// The headless scenario runner: drives a loaded scene from a script of steps
// exactly as a finger would, reads fields and properties back and checks them.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <span>
#include <string>

#include "platform/engine.h"
#include "platform/input/scripted_input.h"

namespace bq {

class class_registry;
class component_class;
class render_backend;
struct texture;

class scenario_runner {
 public:
  // Frames run `frame_time` seconds each; the input plays its gestures at the same rate.
  // `pixels`, when given, draws the frames that screenshots and pixel checks look
  // at; the others run undrawn, since drawing changes nothing a script reads.
  scenario_runner(engine& e, scripted_input& input, double frame_time,
                  const class_registry& classes, std::ostream& out, std::ostream& err,
                  render_backend* pixels = nullptr);

  // Runs every step; returns the exit status (0 passed, 1 a failed expectation,
  // 2 a script error). `file` names the script in messages.
  int run(const nlohmann::json& steps, const std::string& file);

  int passed = 0;
  int failed = 0;

  // The steps a script may take and the properties it may read, as --help
  // lists them; the runner takes its steps from the same table.
  static std::string steps_help();

 private:
  struct step_kind;
  static std::span<const step_kind> step_kinds();
  void step(const nlohmann::json& s);
  void tap_at(vec2 p);
  void double_tap_at(vec2 p);
  void press_key(const nlohmann::json& v);
  void call(const nlohmann::json& v);
  void set_active(const nlohmann::json& v);
  void screenshot(const nlohmann::json& v);
  void expect(const nlohmann::json& v);
  // Counts the expectation, says why it failed, and prints its line.
  void settle_expectation(nlohmann::json& line, bool ok, const nlohmann::json& got,
                          const std::string& failure);
  void settle_input();
  void run_for(double seconds);
  nlohmann::json read(const nlohmann::json& target);
  scene_object& object_named(const nlohmann::json& name);
  // The component of that class on o, with its class table.
  std::pair<component*, const component_class*> component_of(scene_object& o,
                                                             const nlohmann::json& cls);
  vec2 point_of(const nlohmann::json& v, const char* what);
  // A drag's or a two-finger pan's "from", "to" and "seconds".
  struct motion {
    vec2 from, to;
    double seconds;
  };
  motion motion_of(const nlohmann::json& v, const char* step);
  vec2 object_centre(const nlohmann::json& name);
  vec2 centre_on_screen(scene_object& o);
  // Where a finger presses that button; a script error when something covers it.
  vec2 button_centre(const nlohmann::json& path);
  // The focused input field, or the only active one, which then takes focus.
  void focus_input_field();
  // Draws one more frame and reads it back; `step` names the step asking in errors.
  void capture_frame(texture& shot, const char* step);
  void expect_pixel(const nlohmann::json& v);

  engine& e_;
  scripted_input& input_;
  double frame_time_;
  render_backend* pixels_;
  const class_registry& classes_;
  std::ostream& out_;
  std::ostream& err_;
  // What each target read last, by its JSON text, for "changed" expectations.
  std::map<std::string, nlohmann::json> last_read_;
};

// Equal as the runner's expectations compare: numbers within 1e-4, deeply.
bool loosely_equal(const nlohmann::json& a, const nlohmann::json& b);

}  // namespace bq

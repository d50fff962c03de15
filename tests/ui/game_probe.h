// A component with operations for button bindings to call, registered with the
// engine's classes for the UI content tests.
#pragma once

#include "tests/support/test_classes.h"

#include <string>
#include <vector>

#include "platform/content/platform_classes.h"
#include "platform/content/reflection.h"

namespace bq::test {

class game_probe : public component {
  BQ_COMPONENT(game_probe)
 public:
  std::vector<std::string> calls;

  void hide() { calls.push_back("hide()"); }
  void say(const std::string& s) { calls.push_back("say(" + s + ")"); }
  void zoom(float f) { calls.push_back("zoom(" + std::to_string(f) + ")"); }

  static void describe(class_builder<game_probe>& b) {
    BQ_OP(b, hide);
    BQ_OP(b, say);
    BQ_OP(b, zoom);
  }
};

inline class_registry ui_test_classes() { return platform_classes_with<game_probe>(); }

}  // namespace bq::test

// The headless run the command line starts with --headless: loads the scene the
// options or the script name, plays the script's steps and reports on `out`
// and `err`. Scripts that take screenshots draw with the offscreen GL renderer.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>

#include "app/options.h"

namespace bq {

class class_registry;

// The exit status: 0 every expectation passed, 1 one failed, 2 a content or script error.
int run_headless(const options& o, const class_registry& classes, std::ostream& out,
                 std::ostream& err);

// Whether any of the steps takes a screenshot.
bool takes_screenshots(const nlohmann::json& steps);

}  // namespace bq

// The headless runner without the viewer's window: the build runs the sprite
// scripts in content/sprites/ with it to draw the viewer's own pictures, before
// the viewer, which needs them, is linked.
#include <iostream>
#include <sstream>

#include "app/component_catalogue.h"
#include "app/headless_run.h"
#include "app/options.h"
#include "platform/content/reflection.h"

int main(int argc, char** argv) {
  std::string error;
  auto o = bq::parse_options(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!o || o->script.empty() || o->content_dir.empty()) {
    std::cerr << "bq_sprite_shots: " << (o ? "needs --script and --content" : error) << "\n";
    return 2;
  }
  o->headless = true;
  bq::class_registry classes;
  bq::register_all_components(classes);
  // The runner's report ("0 passed, 0 failed") says nothing about pictures;
  // the build's own line names them, and it is shown only when drawing fails.
  std::ostringstream report;
  int status = bq::run_headless(*o, classes, report, std::cerr);
  if (status != 0) std::cerr << report.str();
  return status;
}

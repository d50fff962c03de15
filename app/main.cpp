// bellquist: the anatomy viewer, and with --headless the scenario runner.
#include <iostream>

#include "app/component_catalogue.h"
#include "app/headless_run.h"
#include "app/options.h"
#include "app/viewer.h"
#include "platform/content/reflection.h"

// Bad arguments end with status 2, the headless run's code for script errors. Help is answered
// before any class is registered. The registry lives on this stack frame, so it outlasts the run
// that borrows it.
int main(int argc, char** argv) {
  std::string error;
  auto o = bq::parse_options(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!o) {
    std::cerr << "bellquist: " << error << "\n";
    return 2;
  }
  if (o->help) {
    std::cout << bq::usage_text();
    return 0;
  }
  if (o->content_dir.empty()) o->content_dir = BQ_CONTENT_DIR;
  bq::class_registry classes;
  bq::register_all_components(classes);
  return o->headless ? bq::run_headless(*o, classes, std::cout, std::cerr)
                     : bq::run_viewer(*o, classes, std::cout, std::cerr);
}

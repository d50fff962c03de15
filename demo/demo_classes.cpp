/*
 * Adds the three demonstration component types to a class registry that the caller owns.
 */
#include "demo/demo_classes.h"

#include "demo/panel_toggle.h"
#include "demo/tap_counter.h"
#include "demo/text_mirror.h"
#include "platform/content/reflection.h"

void register_demo_classes(bq::class_registry& registry) {
  registry.add<tap_counter>();
  registry.add<panel_toggle>();
  registry.add<text_mirror>();
}

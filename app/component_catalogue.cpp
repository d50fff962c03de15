// The list of every component class content can name. Each subsystem folder
// adds its classes here as they are written.
#include "app/component_catalogue.h"

#include "demo/panel_toggle.h"
#include "demo/tap_counter.h"
#include "demo/text_mirror.h"
#include "platform/content/platform_classes.h"
#include "platform/content/reflection.h"

namespace bq {

void register_all_components(class_registry& registry) {
  register_platform_classes(registry);
  registry.add<tap_counter>();
  registry.add<panel_toggle>();
  registry.add<text_mirror>();
}

}  // namespace bq

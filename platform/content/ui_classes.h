// Registers the UI toolkit's component classes with content, each with its
// field table; register_platform_classes calls it.
#pragma once

namespace bq {

class class_registry;
void register_ui_classes(class_registry& registry);

}  // namespace bq

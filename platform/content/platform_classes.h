// Registers the engine's own component classes with content: camera,
// mesh_renderer, mesh_collider and the UI toolkit's classes.
#pragma once

namespace bq {

class class_registry;
void register_platform_classes(class_registry& registry);

}  // namespace bq

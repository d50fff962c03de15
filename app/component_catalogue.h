// Every component class content can name, registered in one place.
#pragma once

namespace bq {
class class_registry;
void register_all_components(class_registry& registry);
}  // namespace bq

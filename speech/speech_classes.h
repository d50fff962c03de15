// Registers the component classes of this folder with content, each with its
// own field table.
#pragma once

namespace bq {
class class_registry;
}

void register_speech_classes(bq::class_registry& registry);

// The list of every component class content can name: the engine's own and
// each viewer folder's, registered by the folder itself.
#include "app/component_catalogue.h"

#include "demo/demo_classes.h"
#include "language/language_classes.h"
#include "model/model_classes.h"
#include "navigation/navigation_classes.h"
#include "platform/content/platform_classes.h"
#include "platform/content/reflection.h"
#include "search/search_classes.h"
#include "speech/speech_classes.h"
#include "views/views_classes.h"

namespace bq {

void register_all_components(class_registry& registry) {
  register_platform_classes(registry);
  register_demo_classes(registry);
  register_model_classes(registry);
  register_navigation_classes(registry);
  register_views_classes(registry);
  register_speech_classes(registry);
  register_language_classes(registry);
  register_search_classes(registry);
}

}  // namespace bq

/*
 * Adds the search panel, its suggestion list and the list's items to the class registry.
 */
#include "search/search_classes.h"

#include "platform/content/reflection.h"
#include "search/bo.h"
#include "search/butonclick.h"
#include "search/search_.h"

void register_search_classes(bq::class_registry& registry) {
  registry.add<search_>();
  registry.add<bo>();
  registry.add<butonclick>();
}

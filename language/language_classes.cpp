/*
 * Adds the language components to the registry it is given, one add per type, and keeps no state
 * of its own.
 */
#include "language/language_classes.h"

#include "language/languag_btnClick.h"
#include "language/language_seting.h"
#include "language/maltylanguage.h"
#include "language/textsisefixinfo.h"
#include "platform/content/reflection.h"

void register_language_classes(bq::class_registry& registry) {
  registry.add<maltylanguage>();
  registry.add<languag_btnClick>();
  registry.add<language_seting>();
  registry.add<textsisefixinfo>();
}

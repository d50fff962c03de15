/*
 * Registers the orbit camera, the touch router and the three view changers with the class registry
 * the caller passes; it keeps no state of its own.
 */
#include "navigation/navigation_classes.h"

#include "navigation/SmoothOrbitCam.h"
#include "navigation/SmoothOrbitViewchanger.h"
#include "navigation/SmoothOrbitViewchanger12.h"
#include "navigation/touchman.h"
#include "navigation/transrorm_animation.h"
#include "platform/content/reflection.h"

void register_navigation_classes(bq::class_registry& registry) {
  registry.add<SmoothOrbitCam>();
  registry.add<touchman>();
  registry.add<SmoothOrbitViewchanger>();
  registry.add<SmoothOrbitViewchanger12>();
  registry.add<transrorm_animation>();
}

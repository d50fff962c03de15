// A class registry with the engine's classes and a test's own.
#pragma once

#include "platform/content/platform_classes.h"
#include "platform/content/reflection.h"

namespace bq::test {

template <class... Extra>
class_registry platform_classes_with() {
  class_registry r;
  register_platform_classes(r);
  (r.add<Extra>(), ...);
  return r;
}

}  // namespace bq::test

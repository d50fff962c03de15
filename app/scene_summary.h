// One line saying what a loaded scene holds, with the number of components of
// each class when asked.
#pragma once

#include <string>

#include "platform/scene/scene.h"

namespace bq {

std::string describe_scene(const scene& s, const std::string& file, bool per_class);

}  // namespace bq

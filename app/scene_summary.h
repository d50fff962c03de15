// One line saying what a loaded scene holds.
#pragma once

#include <string>

#include "platform/scene/scene.h"

namespace bq {

std::string describe_scene(const scene& s, const std::string& file);

}  // namespace bq

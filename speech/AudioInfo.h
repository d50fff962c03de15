// A marker the speech icons' content carries; it does nothing.
#pragma once

#include "platform/scene/component.h"

class AudioInfo : public bq::component {
  BQ_COMPONENT(AudioInfo)
};

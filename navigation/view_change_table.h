// The content table the three view changers share, in declaration order; only
// SmoothOrbitViewchanger12 has timet, and transrorm_animation keeps `moving`
// for itself where the others let content set it.
#pragma once

#include "navigation/SmoothOrbitCam.h"
#include "navigation/orbit_view_change.h"
#include "platform/content/reflection.h"

enum class moving_kind { content, state };

template <class T>
void describe_view_change(bq::class_builder<T>& b, moving_kind moving) {
  BQ_FIELD(b, CamRotation);
  BQ_STATE(b, RotaQuat);
  BQ_FIELD(b, CamDistance);
  BQ_FIELD(b, CamPanValues);
  BQ_FIELD(b, CamMovingSpeed);
  BQ_STATE(b, smoothOrbitCam);
  if constexpr (requires { &T::timet; }) BQ_FIELD(b, timet);
  if (moving == moving_kind::state)
    BQ_STATE(b, moving);
  else
    BQ_FIELD(b, moving);
  BQ_FIELD(b, tempTarget);
  BQ_FIELD(b, gam);
  BQ_OP(b, onclick);
}

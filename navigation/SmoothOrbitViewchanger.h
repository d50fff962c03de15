// The close-up view of one part: flies the orbit camera to the part in 1.2
// seconds while presses on parts are held off.
#pragma once

#include "navigation/orbit_view_change.h"

namespace bq {
template <class T>
class class_builder;
}

class SmoothOrbitViewchanger : public orbit_view_change {
  BQ_COMPONENT(SmoothOrbitViewchanger)
 public:
  static void describe(bq::class_builder<SmoothOrbitViewchanger>& b);
  SmoothOrbitViewchanger() : orbit_view_change(2, zoom_quantity::orthographic_size) {}

  void onclick();
  void start();

 protected:
  double change_seconds() const override { return 1.2; }
  void ready_steps() override;
  void change_waited() override;
};

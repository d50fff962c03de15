// The view a scene opens with: when the scene starts, makes tempTarget the
// orbit camera's target and eases the orbit distance, orientation and pan to
// the stored view in 1.2 seconds.
#pragma once

#include "navigation/orbit_view_change.h"

namespace bq {
template <class T>
class class_builder;
}

class transrorm_animation : public orbit_view_change {
  BQ_COMPONENT(transrorm_animation)
 public:
  static void describe(bq::class_builder<transrorm_animation>& b);
  transrorm_animation() : orbit_view_change(1, zoom_quantity::orbit_distance) {}

  void onclick();
  void start();

 protected:
  double change_seconds() const override { return 1.2; }
  void ready_steps() override;
  void change_began() override;
};

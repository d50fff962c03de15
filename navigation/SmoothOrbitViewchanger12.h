// A whole-model view ("G_isolet", "G_isolet (1)"): eases the orbit camera to it
// in timet seconds, 1.5 the first time and 2.5 every later time.
#pragma once

#include "navigation/orbit_view_change.h"

namespace bq {
template <class T>
class class_builder;
}

class SmoothOrbitViewchanger12 : public orbit_view_change {
  BQ_COMPONENT(SmoothOrbitViewchanger12)
 public:
  static void describe(bq::class_builder<SmoothOrbitViewchanger12>& b);
  SmoothOrbitViewchanger12() : orbit_view_change(1, zoom_quantity::orthographic_size) {}

  float timet = 0;

  void onclick();
  void start();

 protected:
  double change_seconds() const override { return timet; }
  void ready_steps() override;
  void change_waited() override;
};

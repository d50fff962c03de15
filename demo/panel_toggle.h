// Demonstration: a button operation that opens and closes a panel by flipping a
// flag on the panel's animation controller.
#pragma once

#include <string>

#include "platform/anim/animator.h"
#include "platform/scene/component.h"

namespace bq {
template <class T>
class class_builder;
}

class panel_toggle : public bq::component {
  BQ_COMPONENT(panel_toggle)
 public:
  static void describe(bq::class_builder<panel_toggle>& b);

  bq::ref<bq::animator> panel;
  std::string flag = "SlideOut";
  bool open = false;

  void toggle();
};

// One button of the language panel: chooses its language and closes the panel.
#pragma once

#include <cstdint>

#include "platform/scene/component.h"

namespace bq {
template <class T>
class class_builder;
}

class languag_btnClick : public bq::component {
  BQ_COMPONENT(languag_btnClick)
 public:
  static void describe(bq::class_builder<languag_btnClick>& b);

  int32_t ID = 0;

  void on_click();
};

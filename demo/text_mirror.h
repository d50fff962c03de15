// Demonstration: shows what is typed into an input field in another label, and
// counts the changes it was told about.
#pragma once

#include "platform/scene/component.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text_label.h"

namespace bq {
template <class T>
class class_builder;
}

class text_mirror : public bq::component {
  BQ_COMPONENT(text_mirror)
 public:
  static void describe(bq::class_builder<text_mirror>& b);

  bq::ref<bq::input_field> field;
  bq::ref<bq::text_label> mirror;
  int changes = 0;

  void start();
};

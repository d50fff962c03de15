// Keeps a text label's rectangle as tall as its text: every frame the height
// becomes the height the wrapped lines take, while the width stays.
#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/component.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"

namespace bq {
template <class T>
class class_builder;
}

class textsisefixinfo : public bq::component {
  BQ_COMPONENT(textsisefixinfo)
 public:
  static void describe(bq::class_builder<textsisefixinfo>& b);

  bq::ref<bq::rect_transform> rt;
  bq::ref<bq::text_label> txt;

  // The height the label's lines take at the given width, in canvas units.
  static float preferred_height(const bq::text_label& label, float width);

  void start();
  void update();

 private:
  // What the last measure was made of, so an unchanged label is not laid out again.
  struct measure {
    std::string text, family;
    int32_t size = 0;
    float width = -1, line_spacing = 0;
    bool wrap = false;
    bool operator==(const measure&) const = default;
  };
  measure last_;
  float last_height_ = 0;
};

#include "language/textsisefixinfo.h"

#include "platform/content/reflection.h"
#include "platform/ui/text/font_library.h"
#include "platform/ui/text/text_system.h"

namespace {

const std::string& family_of(const bq::text_label& label) {
  return label.font ? label.font->family : bq::viewer_font_families().front();
}

// Measuring shapes the text as drawing does; one text system serves every label,
// so each font is opened once.
bq::text_system& measuring_text() {
  static bq::text_system text(bq::viewer_font_families());
  return text;
}

}  // namespace

void textsisefixinfo::describe(bq::class_builder<textsisefixinfo>& b) {
  BQ_FIELD(b, rt);
  BQ_FIELD(b, txt);
}

float textsisefixinfo::preferred_height(const bq::text_label& label, float width) {
  if (label.text.empty()) return 0;
  bq::text_box box;
  box.area = {0, 0, width, 0};
  box.wrap = label.wrap;
  box.line_spacing = label.line_spacing;
  std::string error;
  auto laid_out =
      measuring_text().layout(label.text, family_of(label), label.font_size, box, error);
  return laid_out.bounds.height;
}

void textsisefixinfo::start() {
  rt = object().get_component<bq::rect_transform>();
  txt = object().get_component<bq::text_label>();
}

void textsisefixinfo::update() {
  if (!rt || !txt) return;
  // The size delta keeps its width part, which is the width itself unless the
  // anchors stretch the label across its parent.
  bq::vec2 delta = rt->size_delta();
  float anchored_height = rt->rect().height - delta.y;
  measure now{txt->text,        family_of(*txt),   txt->font_size,
              rt->rect().width, txt->line_spacing, txt->wrap};
  if (!(now == last_)) {
    last_height_ = preferred_height(*txt, now.width);
    last_ = std::move(now);
  }
  bq::vec2 wanted{delta.x, last_height_ - anchored_height};
  if (wanted.x != delta.x || wanted.y != delta.y) rt->set_size_delta(wanted);
}

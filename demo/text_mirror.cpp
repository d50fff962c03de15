/*
 * Copies each change of an input field to a label and counts it, label or not.
 */
#include "demo/text_mirror.h"

#include "platform/content/reflection.h"

void text_mirror::describe(bq::class_builder<text_mirror>& b) {
  BQ_FIELD(b, field);
  BQ_FIELD(b, mirror);
  BQ_FIELD(b, changes);
}

void text_mirror::start() {
  if (!field) return;
  field->on_value_changed.add_listener(
      [self = bq::ref<text_mirror>(this)](const std::string& text) {
        if (!self) return;
        ++self->changes;
        if (self->mirror) self->mirror->text = text;
      });
}

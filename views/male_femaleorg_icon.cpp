/*
 * Keeps a reference to its own object's image, taken once at start.
 */
#include "views/male_femaleorg_icon.h"

#include "platform/content/reflection.h"
#include "platform/content/ui_codecs.h"

void male_femaleorg_icon::describe(bq::class_builder<male_femaleorg_icon>& b) {
  BQ_FIELD(b, s1);
  BQ_FIELD(b, s2);
  BQ_STATE(b, i);
}

void male_femaleorg_icon::start() { i = object().get_component<bq::image>(); }

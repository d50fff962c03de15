#include "speech/audio.h"

#include "platform/content/reflection.h"
#include "platform/scene/scene_object.h"

void audio::describe(bq::class_builder<audio>& b) {
  BQ_FIELD(b, audi);
  BQ_FIELD(b, i);
  BQ_OP(b, active);
}

void audio::start() { i = object().get_component<bq::image>(); }

void audio::active() {
  // audi is never set back, so only the first press gives white.
  bq::color tint = audi ? bq::color{1, 1, 1, 1} : bq::color{1, 0, 0, 1};
  audi = false;
  if (i) i->color = tint;
}

/*
 * Counts presses, noting the engine clock's time and logging the running total for each. Without a
 * clock last_tap_time keeps its old value, and reset() clears the count but not the time.
 */
#include "demo/tap_counter.h"

#include "platform/content/reflection.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/scene/engine_context.h"
#include "platform/scene/scene_object.h"

void tap_counter::describe(bq::class_builder<tap_counter>& b) {
  BQ_FIELD(b, taps);
  BQ_FIELD(b, message);
  BQ_FIELD(b, last_tap_time);
  BQ_OP(b, reset);
}

void tap_counter::on_pointer_down() {
  ++taps;
  if (auto* clock = engine().clock) last_tap_time = clock->time();
  bq::log(message + " " + object().name + " " + std::to_string(taps));
}

void tap_counter::reset() { taps = 0; }

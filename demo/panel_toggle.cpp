/*
 * Flips open, then writes the new value to the panel's flag; without a panel only open changes.
 */
#include "demo/panel_toggle.h"

#include "platform/content/reflection.h"
#include "platform/core/log.h"

void panel_toggle::describe(bq::class_builder<panel_toggle>& b) {
  BQ_FIELD(b, panel);
  BQ_FIELD(b, flag);
  BQ_FIELD(b, open);
  BQ_OP(b, toggle);
}

void panel_toggle::toggle() {
  open = !open;
  if (panel) panel->set_bool(flag, open);
  bq::log(open ? "panel open" : "panel closed");
}

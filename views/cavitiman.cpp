/*
 * Scrolls the region's text view back and gives the parts their normal materials, without touching
 * the recorded selection.
 */
#include "views/cavitiman.h"

#include "platform/content/reflection.h"
#include "views/cavityclick.h"
#include "views/explorer_steps.h"

void cavitiman::describe(bq::class_builder<cavitiman>& b) {
  BQ_FIELD(b, objeselected);
  BQ_FIELD(b, rend);
  BQ_FIELD(b, myScrollRect);
  BQ_FIELD(b, selectedobj);
  BQ_FIELD(b, mainvarti);
  BQ_OP(b, refesh);
}

void cavitiman::refesh() {
  if (myScrollRect) myScrollRect->set_vertical_normalized_position(1);
  for (auto& part : mainvarti) {
    // The material comes from the part's own cavityclick; a part lacking one ends the loop there.
    auto* click = explorer_steps::component_on<cavityclick>(part);
    if (!click || !explorer_steps::restore(part.get(), rend, click->ma1)) return;
  }
}

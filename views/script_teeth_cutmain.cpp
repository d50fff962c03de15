/*
 * Moves the view at start and gives the teeth their shared material back on request.
 */
#include "views/script_teeth_cutmain.h"

#include "navigation/SmoothOrbitViewchanger.h"
#include "platform/content/reflection.h"
#include "views/explorer_steps.h"

void script_teeth_cutmain::describe(bq::class_builder<script_teeth_cutmain>& b) {
  BQ_FIELD(b, objeselected);
  BQ_FIELD(b, rend);
  BQ_FIELD(b, teathcut);
  BQ_FIELD(b, mainvarti);
  BQ_OP(b, refesh);
}

void script_teeth_cutmain::start() {
  if (auto* view = object().get_component<SmoothOrbitViewchanger>()) view->onclick();
}

// Leaves rend on the last tooth handled, or null when a tooth without a renderer ended the loop.
void script_teeth_cutmain::refesh() {
  for (auto& tooth : mainvarti)
    if (!explorer_steps::restore(tooth.get(), rend, teathcut)) return;
}

/*
 * Moves the view once at start and puts the shared material back on the vertebrae whenever one of
 * them asks.
 */
#include "views/scriptVertibraMain.h"

#include "navigation/SmoothOrbitViewchanger.h"
#include "platform/content/reflection.h"
#include "views/explorer_steps.h"

void scriptVertibraMain::describe(bq::class_builder<scriptVertibraMain>& b) {
  BQ_FIELD(b, objeselected);
  BQ_FIELD(b, rend);
  BQ_FIELD(b, sobj);
  BQ_FIELD(b, selectedobj);
  BQ_FIELD(b, mainvarti);
  BQ_OP(b, refesh);
}

void scriptVertibraMain::start() {
  if (auto* view = object().get_component<SmoothOrbitViewchanger>()) view->onclick();
}

// The selection fields stay untouched, so a caller that releases a vertebra resets them itself.
void scriptVertibraMain::refesh() {
  for (auto& vertebra : mainvarti)
    if (!explorer_steps::restore(vertebra.get(), rend, sobj)) return;
}

/*
 * Picks the sprite anew on every update from the background switch, so a change of background
 * needs no notification. Pressing the image hands the closing to helpscript and then hides the
 * image itself.
 */
#include "views/helpimgauto.h"

#include "model/background.h"
#include "model/scene_names.h"
#include "platform/content/reflection.h"
#include "platform/content/ui_codecs.h"
#include "platform/scene/lookup_trace.h"
#include "platform/scene/scene.h"
#include "views/helpscript.h"

void helpimgauto::describe(bq::class_builder<helpimgauto>& b) {
  BQ_FIELD(b, sprBlack);
  BQ_FIELD(b, sprWhite);
  BQ_STATE(b, i);
  BQ_FIELD(b, Bgvhange);
  BQ_OP(b, exit);
}

void helpimgauto::start() { i = object().get_component<bq::image>(); }

void helpimgauto::update() {
  auto* switcher = bq::component_on<background>(Bgvhange);
  if (!bq::found(i, *this, "update", "i") || !bq::found(switcher, *this, "update", "Bgvhange"))
    return;
  i->sprite = switcher->backchange ? sprBlack : sprWhite;
}

void helpimgauto::exit() {
  auto* help = bq::component_on<helpscript>(owner_scene(), scene_names::game);
  if (!bq::found(help, *this, "exit", scene_names::game)) return;
  // click_() is a toggle, so this closes the overlay only if it is open at that moment.
  help->click_();
  object().set_active(false);
}

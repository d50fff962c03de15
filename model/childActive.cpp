/*
 * Shows or hides a list of scene objects as one group, skipping empty entries so that a gap does
 * not stop the rest. Activechild() also triggers the view change found on its own object, while
 * Activeall() shows the same parts and leaves the view alone.
 */
#include "model/childActive.h"
#include "model/button_tints.h"

#include "navigation/SmoothOrbitViewchanger.h"
#include "platform/content/reflection.h"
#include "platform/core/log.h"
#include "platform/scene/scene_object.h"

void childActive::describe(bq::class_builder<childActive>& b) {
  BQ_FIELD(b, kmaterial);
  BQ_FIELD(b, Childstagenode);
  BQ_FIELD(b, myColor);
  BQ_OP(b, Activechild);
  BQ_OP(b, DeActivechild);
  BQ_OP(b, Activeall);
}

void childActive::start() {
  kmaterial = 0;
  myColor = on_tint;
}

void childActive::Activechild() {
  for (auto& member : Childstagenode)
    if (member) member->set_active(true);
  if (auto* view = object().get_component<SmoothOrbitViewchanger>()) view->onclick();
}

void childActive::DeActivechild() {
  for (auto& member : Childstagenode)
    if (member) member->set_active(false);
}

void childActive::Activeall() {
  bq::log("ok in fadechild");
  for (auto& member : Childstagenode)
    if (member) member->set_active(true);
}

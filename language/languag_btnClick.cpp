/*
 * Hands a click on one language button first to the caption component on the canvas and then to
 * the panel toggle, so captions change before the panel slides.
 */
#include "language/languag_btnClick.h"

#include "language/language_seting.h"
#include "language/maltylanguage.h"
#include "model/scene_names.h"
#include "platform/content/reflection.h"
#include "platform/scene/scene.h"

void languag_btnClick::describe(bq::class_builder<languag_btnClick>& b) {
  BQ_FIELD(b, ID);
  BQ_OP(b, on_click);
}

void languag_btnClick::on_click() {
  auto& s = owner_scene();
  auto* canvas = s.find(scene_names::canvas);
  auto* captions = canvas ? canvas->get_component<maltylanguage>() : nullptr;
  // Without the caption component the panel is not toggled either.
  if (!captions) return;
  captions->SetLanguage(ID);

  auto* panel_object = s.find(scene_names::language_panel);
  auto* panel = panel_object ? panel_object->get_component<language_seting>() : nullptr;
  if (panel) panel->click_();
}

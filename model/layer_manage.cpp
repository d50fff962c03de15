/*
 * Walks Gstatus and Gstatus_sta in step, asking each button's layer for its status and storing it;
 * Update_LAYER also tints the button from the stored value. The first button that lacks something
 * ends the walk, and later buttons keep their old status and tint.
 */
#include "model/layer_manage.h"

#include "model/layer_show_hide.h"
#include "model/scene_names.h"
#include "platform/content/reflection.h"
#include "platform/scene/lookup_trace.h"
#include "platform/scene/scene.h"

void layer_manage::describe(bq::class_builder<layer_manage>& b) {
  BQ_FIELD(b, Gstatus);
  BQ_FIELD(b, Gstatus_sta);
  BQ_FIELD(b, img);
  BQ_FIELD(b, myColor);
  BQ_FIELD(b, colorsele);
  BQ_OP(b, Update_LAYER);
  BQ_OP(b, chek_status);
}

// The float components as passed: channels above 1 saturate when drawn.
void layer_manage::start() { colorsele = {0, 255, 255, 255}; }

void layer_manage::Update_LAYER() {
  if (!bq::found(owner_scene().find(scene_names::app_marker), *this, "Update_LAYER",
                 scene_names::app_marker))
    return;
  for (std::size_t i = 0; i < Gstatus.size(); ++i) {
    if (!recompute(i)) return;
    auto* image = Gstatus[i]->get_component<bq::image>();
    if (!bq::found(image, *this, "Update_LAYER", Gstatus[i]->name)) return;
    img = image;
    image->color = Gstatus_sta[i] ? myColor : colorsele;
  }
}

void layer_manage::chek_status() {
  for (std::size_t i = 0; i < Gstatus.size(); ++i)
    if (!recompute(i)) return;
}

bool layer_manage::recompute(std::size_t i) {
  auto* layer = bq::component_on<layer_show_hide>(Gstatus[i]);
  // Gstatus_sta is not grown here, so it must be as long as Gstatus: with 8 buttons and 7 slots
  // the walk stops at index 7.
  if (!bq::found(layer, *this, "recompute", "Gstatus") || i >= Gstatus_sta.size()) return false;
  Gstatus_sta[i] = layer->fstatus_();
  return true;
}

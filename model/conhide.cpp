/*
 * Drives the details panel through the animator on go, with conview recording whether the panel is
 * out. The start hook finds the objects and the animator that the toggles need. Both hidek and
 * hidek_forinfoclick slide the panel, but only hidek asks kmain first and tints the icon. The
 * label's position is left to contentinfore.
 */
#include "model/conhide.h"

#include "model/contentinfore.h"
#include "model/kmain.h"
#include "model/scene_names.h"
#include "platform/content/reflection.h"
#include "platform/core/log.h"
#include "platform/scene/lookup_trace.h"
#include "platform/scene/scene.h"

void conhide::describe(bq::class_builder<conhide>& b) {
  BQ_FIELD(b, conview);
  BQ_FIELD(b, go);
  BQ_FIELD(b, mainG);
  BQ_FIELD(b, icon);
  BQ_FIELD(b, dr_Content);
  BQ_FIELD(b, m_animator);
  BQ_FIELD(b, panalbutton);
  BQ_FIELD(b, t);
  BQ_FIELD(b, rotate);
  BQ_FIELD(b, isVertibra);
  BQ_FIELD(b, infoupimgrotete);
  BQ_FIELD(b, c);
  BQ_FIELD(b, cne);
  BQ_OP(b, hidek);
  BQ_OP(b, hidek_forinfoclick);
  BQ_OP(b, panlbuth);
  BQ_OP(b, panlbuths);
  BQ_OP(b, resetinfo);
}

void conhide::start() {
  isVertibra = false;
  dr_Content = owner_scene().find(scene_names::description_label);
  mainG = owner_scene().find(scene_names::game);
  // The same numbers as bright_tint, on the 0–255 scale that button_tints.h describes.
  cne = {0, 255, 255, 255};
  rotate = true;
  // Without this image the hook ends here, and m_animator and conview keep the values they had.
  if (!bq::found(infoupimgrotete, *this, "start", "infoupimgrotete")) return;
  t = &infoupimgrotete->transform();
  if (go) m_animator = go->get_component<bq::animator>();
  conview = false;
}

void conhide::hidek() {
  auto* game = bq::component_on<kmain>(mainG);
  // While panel_on_screen is set the click is ignored, for closing as well as for opening.
  if (!bq::found(game, *this, "hidek", scene_names::game) || game->panel_on_screen) return;
  auto* tint = bq::component_on<bq::image>(icon);
  if (!bq::found(tint, *this, "hidek", "icon")) return;
  if (conview) {
    tint->color = c;
    if (!bq::found(m_animator, *this, "hidek", "m_animator")) return;
    m_animator->set_bool("SlideOut", false);
    // Flipped only after the animator has its flag, so without an animator the next click takes
    // this same branch.
    conview = false;
    bq::log("in if");
  } else {
    tint->color = cne;
    bq::log("in else");
    if (!bq::found(m_animator, *this, "hidek", "m_animator")) return;
    m_animator->set_bool("SlideOut", true);
    conview = true;
  }
}

void conhide::hidek_forinfoclick() {
  if (conview) {
    if (!bq::found(m_animator, *this, "hidek_forinfoclick", "m_animator")) return;
    m_animator->set_bool("SlideOut", false);
    conview = false;
    bq::log("in if");
  } else {
    bq::log("in else");
    if (!bq::found(m_animator, *this, "hidek_forinfoclick", "m_animator")) return;
    m_animator->set_bool("SlideOut", true);
    // The flag is shared with hidek, so either toggle can close what the other opened.
    conview = true;
  }
}

void conhide::panlbuth() {
  if (panalbutton) panalbutton->set_bool("back", false);
}

void conhide::panlbuths() {
  if (panalbutton) panalbutton->set_bool("back", true);
}

void conhide::resetinfo() {
  if (dr_Content) contentinfore::return_to_rest(*dr_Content);
}

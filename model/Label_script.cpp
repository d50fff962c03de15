/*
 * Flips between the plain and the labelled model in two steps: hidek changes only the flag and the
 * button's colour, and update carries the flag into the scene on each frame. The lettering depends
 * on the backchange flag of the background component found on BGcheak.
 */
#include "model/Label_script.h"
#include "model/button_tints.h"

#include "model/background.h"
#include "model/scene_names.h"
#include "platform/content/reflection.h"
#include "platform/scene/lookup_trace.h"
#include "platform/scene/scene.h"

void Label_script::describe(bq::class_builder<Label_script>& b) {
  BQ_FIELD(b, conviewd);
  BQ_FIELD(b, BGcheak);
  BQ_FIELD(b, iimg);
  BQ_FIELD(b, blackl);
  BQ_FIELD(b, Whitel);
  BQ_FIELD(b, myColor);
  BQ_FIELD(b, MainObjparent);
  BQ_OP(b, hidek);
}

void Label_script::start() {
  conviewd = false;
  myColor = on_tint;
}

void Label_script::update() {
  if (conviewd) {
    auto* bg = bq::component_on<background>(BGcheak);
    if (!bq::found(bg, *this, "update", "BGcheak") ||
        !bq::found(blackl, *this, "update", "blackl") ||
        !bq::found(Whitel, *this, "update", "Whitel"))
      return;
    // A true backchange means the white background, so the black lettering goes on and the white
    // goes off.
    blackl->set_active(bg->backchange);
    Whitel->set_active(!bg->backchange);
    // Hidden only after the checks above, so a missing reference leaves the plain model as it was.
    if (MainObjparent) MainObjparent->set_active(false);
  } else {
    if (!bq::found(MainObjparent, *this, "update", "MainObjparent")) return;
    MainObjparent->set_active(true);
    if (!bq::found(blackl, *this, "update", "blackl") ||
        !bq::found(Whitel, *this, "update", "Whitel"))
      return;
    blackl->set_active(false);
    Whitel->set_active(false);
  }
}

void Label_script::hidek() {
  auto& s = owner_scene();
  if (s.find(scene_names::help_panel) || s.find(scene_names::search_panel)) return;
  if (!bq::found(iimg, *this, "hidek", "iimg")) return;
  if (conviewd) {
    iimg->color = bq::color::white();
    conviewd = false;
  } else {
    myColor = on_tint;
    iimg->color = myColor;
    conviewd = true;
    // Shows lettering at once; the next update switches to the white set if the background is
    // dark.
    if (blackl) blackl->set_active(true);
  }
}

/*
 * The walk and run buttons drive one animator flag and two label tints through the helpers
 * set_gait() and tint_labels(), which return false when something they need is missing so that the
 * caller stops. start() has to run first, because it sets the tint c that the later operations
 * hand to the labels.
 */
#include "views/animationpanel.h"

#include "model/button_tints.h"
#include "model/scene_names.h"
#include "navigation/SmoothOrbitViewchanger12.h"
#include "platform/content/reflection.h"
#include "platform/scene/lookup_trace.h"
#include "platform/scene/scene.h"

void animationpanel::describe(bq::class_builder<animationpanel>& b) {
  BQ_FIELD(b, anim);
  BQ_FIELD(b, skeleton);
  BQ_FIELD(b, animationObject);
  BQ_FIELD(b, ligament);
  BQ_FIELD(b, Sceletonmain);
  BQ_STATE(b, c);
  BQ_FIELD(b, t);
  BQ_FIELD(b, t1);
  BQ_STATE(b, outview);
  BQ_OP(b, walk);
  BQ_OP(b, run);
  BQ_OP(b, return3d);
}

void animationpanel::start() {
  // Set before the lookup, so c is valid even when the label is missing.
  c = on_tint;
  if (!bq::found(t, *this, "start", "t")) return;
  t->color = c;
  outview = bq::component_on<bq::animator>(animationObject);
}

// The gait comes first here: without an animator the labels keep their tints. run() goes the other
// way round, so there a missing label leaves the gait unchanged.
void animationpanel::walk() {
  if (!set_gait("walk", true)) return;
  tint_labels("walk", bq::color::white(), c);
}

void animationpanel::run() {
  if (!tint_labels("run", c, bq::color::white())) return;
  set_gait("run", false);
}

void animationpanel::return3d() {
  // Each step needs the one before it to have found its object.
  if (!bq::found(skeleton, *this, "return3d", "skeleton")) return;
  skeleton->set_active(true);
  if (!bq::found(anim, *this, "return3d", "anim")) return;
  anim->set_active(false);
  if (!bq::found(Sceletonmain, *this, "return3d", "Sceletonmain")) return;
  Sceletonmain->set_active(true);
  // Puts the labels back as start() left t: the run label tinted, the walk label white.
  if (!tint_labels("return3d", c, bq::color::white())) return;
  if (!bq::found(ligament, *this, "return3d", "ligament")) return;
  ligament->set_active(true);
  auto& s = owner_scene();
  auto* panel = s.find(scene_names::animation_panel);
  if (!bq::found(panel, *this, "return3d", scene_names::animation_panel)) return;
  panel->set_active(false);
  auto* home = bq::component_on<SmoothOrbitViewchanger12>(s, scene_names::whole_view);
  if (!bq::found(home, *this, "return3d", scene_names::whole_view)) return;
  home->onclick();
}

// The first label is already recoloured when the second turns out to be missing.
bool animationpanel::tint_labels(const char* operation, bq::color running, bq::color walking) {
  if (!bq::found(t, *this, operation, "t")) return false;
  t->color = running;
  if (!bq::found(t1, *this, operation, "t1")) return false;
  t1->color = walking;
  return true;
}

// Looks the animator up again on each call, so it does not depend on the reference start() took.
bool animationpanel::set_gait(const char* operation, bool walking) {
  outview = bq::component_on<bq::animator>(animationObject);
  if (!bq::found(outview, *this, operation, "animationObject")) return false;
  outview->set_bool("change", walking);
  return true;
}

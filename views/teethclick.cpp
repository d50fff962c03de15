/*
 * Turns a press on one tooth into a select or release, with the choice held by name in the holder
 * the teeth share. Every press that reaches the holder first calls its refesh(), then either
 * clears the name and moves the view, or paints, labels and records this tooth.
 */
#include "views/teethclick.h"

#include "model/scene_names.h"
#include "navigation/SmoothOrbitViewchanger.h"
#include "platform/content/reflection.h"
#include "speech/TTSDemoSceneManager.h"
#include "views/explorer_steps.h"
#include "views/script_teeth_cutmain.h"

void teethclick::describe(bq::class_builder<teethclick>& b) {
  BQ_FIELD(b, Info);
  BQ_FIELD(b, select_m);
}

void teethclick::on_pointer_down() {
  // A press on a button over the tooth is the button's.
  if (explorer_steps::pointer_over_ui(*this)) return;
  auto& s = owner_scene();
  auto* holder = explorer_steps::component_on<script_teeth_cutmain>(s, scene_names::teeth_cut);
  if (!holder) return;
  // Read before refesh() so the answer reflects the selection as the press found it.
  const bool was_selected = holder->objeselected == object().name;
  holder->refesh();
  if (was_selected) {
    holder->objeselected = "xyz";
    if (auto* view = object().get_component<SmoothOrbitViewchanger>()) view->onclick();
    return;
  }
  auto* voice = explorer_steps::component_on<TTSDemoSceneManager>(s, scene_names::canvas);
  if (voice && voice->Audio_objectname) voice->play_obj(object().name);
  if (!explorer_steps::paint(object(), select_m)) return;
  if (!explorer_steps::set_label(s, scene_names::title_label, object().name)) return;
  if (!explorer_steps::set_label(s, scene_names::description_label, Info)) return;
  // Stored last: if painting or a label fails, this name is not recorded and the next press tries
  // to select again.
  holder->objeselected = object().name;
}

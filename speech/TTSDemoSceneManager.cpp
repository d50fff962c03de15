/*
 * Clears the "back" flags of the popup and side menus, marks the side menu closed and asks the rig
 * for a fade, then flips the name toggle. The toggle comes last, so if a menu, its component or
 * the fade fails, the name flag and icon stay as they were.
 */
#include "speech/TTSDemoSceneManager.h"

#include "model/scene_names.h"
#include "model/viewpanhide.h"
#include "navigation/orbit_rig.h"
#include "platform/anim/animator.h"
#include "platform/scene/scene.h"
#include "speech/speech_toggle_fields.h"

void TTSDemoSceneManager::describe(bq::class_builder<TTSDemoSceneManager>& b) {
  describe_toggles(b);
}

void TTSDemoSceneManager::play_objectname() {
  auto& s = owner_scene();
  auto* popup = s.find(scene_names::popup_menu);
  auto* popup_flags = popup ? popup->get_component<bq::animator>() : nullptr;
  if (!popup_flags) return;
  popup_flags->set_bool("back", false);
  auto* side = s.find(scene_names::side_menu);
  auto* side_flags = side ? side->get_component<bq::animator>() : nullptr;
  if (!side_flags) return;
  side_flags->set_bool("back", false);
  auto* side_menu = side->get_component<viewpanhide>();
  if (!side_menu) return;
  side_menu->conviewd = false;
  if (!rig_fade(s, true, floating_button::home)) return;
  toggle_name();
}

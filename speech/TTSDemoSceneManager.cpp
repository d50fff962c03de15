#include "speech/TTSDemoSceneManager.h"

#include "model/viewpanhide.h"
#include "navigation/SmoothOrbitCam.h"
#include "platform/anim/animator.h"
#include "platform/content/reflection.h"
#include "platform/scene/scene.h"

void TTSDemoSceneManager::describe(bq::class_builder<TTSDemoSceneManager>& b) {
  BQ_FIELD(b, stringToEdit);
  BQ_FIELD(b, Audio_speak);
  BQ_FIELD(b, Audio_objectname);
  BQ_FIELD(b, c);
  BQ_FIELD(b, colorsel);
  BQ_OP(b, play);
  BQ_OP(b, play_obj);
  BQ_OP(b, play_objectname);
}

void TTSDemoSceneManager::start() {
  colorsel = on_tint;
  start_speech();
  Audio_speak = false;
  Audio_objectname = false;
}

void TTSDemoSceneManager::play_objectname() {
  auto& s = owner_scene();
  auto* popup = s.find("popup menu");
  auto* popup_flags = popup ? popup->get_component<bq::animator>() : nullptr;
  if (!popup_flags) return;
  popup_flags->set_bool("back", false);
  auto* side = s.find("SideMenuInOut");
  auto* side_flags = side ? side->get_component<bq::animator>() : nullptr;
  if (!side_flags) return;
  side_flags->set_bool("back", false);
  auto* side_menu = side->get_component<viewpanhide>();
  if (!side_menu) return;
  side_menu->conviewd = false;
  auto* rig = s.find("CameraSystem");
  auto* cam = rig ? rig->get_component<SmoothOrbitCam>() : nullptr;
  if (!cam) return;
  cam->fadeval(true, 0, 0);
  toggle_name();
}

#include "model/background.h"

#include "model/scene_names.h"
#include "platform/content/reflection.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"

void background::describe(bq::class_builder<background>& b) {
  BQ_FIELD(b, backchange);
  BQ_FIELD(b, Mainanimation_icon);
  BQ_FIELD(b, Main3d_icon);
  BQ_OP(b, hidek);
}

void background::start() {
  if (!Mainanimation_icon || !Main3d_icon) return;
  Mainanimation_icon->set_active(false);
  Main3d_icon->set_active(true);
  backchange = false;
}

void background::hidek() {
  auto* eye = owner_scene().find(scene_names::main_camera);
  auto* cam = eye ? eye->get_component<bq::camera>() : nullptr;
  if (!backchange) {
    if (!cam) return;
    cam->background_color = bq::color::white();
    backchange = true;
    if (!Main3d_icon || !Mainanimation_icon) return;
    Main3d_icon->set_active(false);
    Mainanimation_icon->set_active(true);
  } else {
    if (!Main3d_icon || !Mainanimation_icon) return;
    Main3d_icon->set_active(true);
    Mainanimation_icon->set_active(false);
    if (!cam) return;
    cam->background_color = bq::color::from32({30, 50, 70, 255});
    backchange = false;
  }
}

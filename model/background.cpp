/*
 * Changes the camera's background and the button's icons on each click, with backchange recording
 * the state: false goes with dark blue and Main3d_icon, true with white and Mainanimation_icon.
 * Label_script reads the flag to choose its lettering.
 */
#include "model/background.h"

#include "model/scene_names.h"
#include "platform/content/reflection.h"
#include "platform/render/camera.h"
#include "platform/scene/lookup_trace.h"
#include "platform/scene/scene.h"

namespace {

// The button's two icons, which the toggle swaps.
bool icons_found(const background& b, std::string_view operation) {
  // The second icon is checked only when the first is there.
  return bq::found(b.Main3d_icon, b, operation, "Main3d_icon") &&
         bq::found(b.Mainanimation_icon, b, operation, "Mainanimation_icon");
}

}  // namespace

void background::describe(bq::class_builder<background>& b) {
  BQ_FIELD(b, backchange);
  BQ_FIELD(b, Mainanimation_icon);
  BQ_FIELD(b, Main3d_icon);
  BQ_OP(b, hidek);
}

void background::start() {
  // Sets the icons and the flag but does not touch the camera's colour.
  if (!icons_found(*this, "start")) return;
  Mainanimation_icon->set_active(false);
  Main3d_icon->set_active(true);
  backchange = false;
}

void background::hidek() {
  auto* cam = bq::component_on<bq::camera>(owner_scene(), scene_names::main_camera);
  if (!backchange) {
    if (!bq::found(cam, *this, "hidek", scene_names::main_camera)) return;
    cam->background_color = bq::color::white();
    // Set before the icon check, so the flag matches the white camera even when an icon is
    // missing.
    backchange = true;
    if (!icons_found(*this, "hidek")) return;
    Main3d_icon->set_active(false);
    Mainanimation_icon->set_active(true);
  } else {
    if (!icons_found(*this, "hidek")) return;
    Main3d_icon->set_active(true);
    Mainanimation_icon->set_active(false);
    if (!bq::found(cam, *this, "hidek", scene_names::main_camera)) return;
    cam->background_color = bq::color::from32({30, 50, 70, 255});
    // Reached only once the camera has its dark colour back.
    backchange = false;
  }
}

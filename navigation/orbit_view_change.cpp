/*
 * Eases the orbit camera to a stored view with a coroutine and a per-frame step that share the
 * moving flag. ViewChange locks the camera, raises moving and waits; update does the motion while
 * the flag is up; then the coroutine lowers it and gives the camera back. prepare must run first,
 * since it finds the camera and computes RotaQuat.
 */
#include "navigation/orbit_view_change.h"

#include "model/kmain.h"
#include "model/scene_names.h"
#include "navigation/SmoothOrbitCam.h"
#include "platform/core/mathf.h"
#include "platform/scene/scene.h"

void orbit_view_change::make_ready() {
  if (ready_) return;
  // Set before the steps run, so they run once; a second run would divide CamMovingSpeed by ten
  // again.
  ready_ = true;
  ready_steps();
}

void orbit_view_change::prepare() {
  smoothOrbitCam = owner_scene().find_component<SmoothOrbitCam>();
  RotaQuat = bq::quat::euler(CamRotation);
}

void orbit_view_change::hold_presses(bool held) const {
  auto* game = owner_scene().find(scene_names::game);
  if (auto* k = game ? game->get_component<kmain>() : nullptr) k->smothzoom = held;
}

// Each frame closes the fraction CamMovingSpeed of what is left, whatever the
// frame time; the orbit camera's late update then places the rig from it.
void orbit_view_change::update() {
  if (!moving) return;
  // At 0.1 a gap of 10 shrinks to 9, then 8.1, so the view is approached in ever smaller steps.
  float s = CamMovingSpeed;
  if (auto* pivot = tempTarget.get())
    pivot->set_position(bq::lerp(pivot->position(), transform().position(), s));
  auto* orbit = smoothOrbitCam.get();
  if (!orbit) return;
  bq::quat q = bq::nlerp(orbit->transform().rotation(), RotaQuat, s);
  if (zoom_ == zoom_quantity::orbit_distance) {
    orbit->distance = bq::lerp(orbit->distance, CamDistance, s);
  } else if (auto* cam = orbit->pancamera.get()) {
    cam->orthographic_size = bq::lerp(cam->orthographic_size, CamDistance, s);
  }
  bq::vec3 e = q.euler_angles();
  orbit->rotation = bq::quat::euler(e.x, e.y, 0);
  if (auto* pan = orbit->targetPanCam.get()) {
    auto& t = pan->transform();
    t.set_local_position(bq::lerp(t.local_position(), {CamPanValues.x, CamPanValues.y, 0}, s));
  }
}

bq::routine orbit_view_change::ViewChange() {
  if (auto* orbit = smoothOrbitCam.get()) {
    orbit->ResetValues();
    orbit->useable = false;
  }
  moving = true;
  change_began();
  co_await bq::wait_seconds{change_seconds()};
  change_waited();
  moving = false;
  if (auto* orbit = smoothOrbitCam.get()) {
    orbit->useable = true;
    orbit->tempPanPosition = {CamPanValues.x, CamPanValues.y, 0};
    orbit->ResetValues();
  }
}

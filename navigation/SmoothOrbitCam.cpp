/*
 * Turns touches into yaw, pitch, zoom and pan, and places the camera rig from them. start() takes
 * the initial angles and limits, update() records whether a touch is over the UI, and
 * late_update() does the rest in order: read gestures, add velocities to the angles, clamp,
 * correct for obstacles and ground, place the rig, then damp the velocities and ease the pan
 * camera. The angles are kept apart from the transform, so ResetValues() must run after something
 * else has turned the rig.
 */
#include "navigation/SmoothOrbitCam.h"

#include <algorithm>
#include <cmath>

#include "model/scene_names.h"
#include "platform/anim/animator.h"
#include "platform/content/reflection.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/input/input_state.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/engine_context.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_event_system.h"

namespace {

// Pan keys at this code take one finger; the first mouse button's key code.
constexpr int32_t one_finger_pan_key = 323;

// Euler angles read back from a rotation lie in [0, 360); a pitch below the
// horizon must read negative, or the pitch clamp would flip the camera over.
float signed_angle(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

}  // namespace

void SmoothOrbitCam::describe(bq::class_builder<SmoothOrbitCam>& b) {
  BQ_FIELD(b, target);
  BQ_FIELD(b, damytarget);
  BQ_FIELD(b, pancamera);
  BQ_FIELD(b, useable);
  BQ_FIELD(b, objectcanselect);
  BQ_FIELD(b, objclickcalltoknow);
  BQ_FIELD(b, dobletapzom);
  BQ_FIELD(b, allhidetap);
  BQ_FIELD(b, objectname);
  BQ_FIELD(b, Stagenode_main);
  BQ_FIELD(b, INFOHI);
  BQ_FIELD(b, home);
  BQ_FIELD(b, parent);
  BQ_FIELD(b, Gameo);
  BQ_FIELD(b, EnableOrbiting);
  BQ_FIELD(b, orbitKey);
  BQ_FIELD(b, xSpeed);
  BQ_FIELD(b, ySpeed);
  BQ_FIELD(b, distance);
  BQ_STATE(b, lerpDistance);
  BQ_FIELD(b, distanceMin);
  BQ_FIELD(b, distanceMax);
  BQ_FIELD(b, limitToXAxis);
  BQ_FIELD(b, limitToYAxis);
  BQ_FIELD(b, yMinLimit);
  BQ_FIELD(b, yMaxLimit);
  BQ_FIELD(b, xMinLimit);
  BQ_FIELD(b, xMaxLimit);
  BQ_STATE(b, storedLimit);
  BQ_FIELD(b, smoothTime);
  BQ_STATE(b, rotationYAxis);
  BQ_STATE(b, rotationXAxis);
  BQ_FIELD(b, rotation);
  BQ_FIELD(b, velocityX);
  BQ_FIELD(b, velocityY);
  BQ_FIELD(b, enableZooming);
  BQ_FIELD(b, zoomSpeed);
  BQ_FIELD(b, enablePanning);
  BQ_FIELD(b, targetPanCam);
  BQ_FIELD(b, gamemain);
  BQ_FIELD(b, panKey);
  BQ_FIELD(b, panSpeed);
  BQ_FIELD(b, LimitPan);
  BQ_FIELD(b, infofade);
  BQ_FIELD(b, PanLimitsLeftRight);
  BQ_FIELD(b, PanLimitsUpDown);
  BQ_FIELD(b, PanLimitsLeftRighttarget);
  BQ_FIELD(b, PanLimitsUpDowntarget);
  BQ_FIELD(b, xOffset);
  BQ_FIELD(b, yOffset);
  BQ_FIELD(b, enableAutomaticOrbiting);
  BQ_FIELD(b, orbitingSpeed);
  BQ_FIELD(b, NoObjectsBetween);
  BQ_FIELD(b, EnableGroundHovering);
  BQ_FIELD(b, GroundHoverDistance);
  BQ_FIELD(b, UiBlocksInteraction);
  BQ_STATE(b, uiBlocking);
  BQ_FIELD(b, tempPanPosition);
  BQ_FIELD(b, velocityPanX);
  BQ_FIELD(b, velocityPanY);
  BQ_STATE(b, lastTouch);
  BQ_STATE(b, doOrbit);
  BQ_STATE(b, touchOrigin);
  BQ_FIELD(b, velmopan);
  BQ_FIELD(b, velmochekvalue);
  BQ_FIELD(b, trackpitch);
  BQ_FIELD(b, RealTime);
  BQ_FIELD(b, StartTime);
  BQ_FIELD(b, CountTime);
  BQ_FIELD(b, velmodistfiest);
  // The event system is not a scene object: a script reads whether one was there.
  b.state("eventSystem", [](const SmoothOrbitCam& c) { return c.eventSystem != nullptr; });
  BQ_FIELD(b, number);
  BQ_FIELD(b, veloDeltaX);
  BQ_FIELD(b, veloDeltaY);
  BQ_FIELD(b, fadenum);
  BQ_STATE(b, touchStart);
  BQ_FIELD(b, zoomOutMin);
  BQ_FIELD(b, zoomOutMax);
  BQ_FIELD(b, fade1);
  BQ_FIELD(b, fade0);
  BQ_FIELD(b, layermenu);
  BQ_FIELD(b, slidemenu);
  BQ_FIELD(b, vaertibra);
  BQ_FIELD(b, fade0bool);
  BQ_FIELD(b, uiBlockingforallmenu);
  BQ_STATE(b, fadenumber);
  BQ_STATE(b, fadenumpto);
  BQ_FIELD(b, textshow);
  BQ_OP(b, ResetValues);
  BQ_OP(b, startdoublezoom);
  BQ_OP(b, stop);
}

// An unlisted index returns without effect. infofade follows the info request even when INFOHI is
// unset, because it is assigned before the element is checked.
void SmoothOrbitCam::fadeval(bool fade0boolf, int32_t, int32_t fadenumberf) {
  bq::scene_object* element = nullptr;
  switch (fadenumberf) {
    case floating_button::home:
      element = home.get();
      break;
    case floating_button::info:
      element = INFOHI.get();
      infofade = fade0boolf;
      break;
    case floating_button::parent:
      element = parent.get();
      break;
    default:
      return;
  }
  if (!element) return;
  if (auto* a = element->get_component<bq::animator>()) a->set_bool("back", fade0boolf);
}

void SmoothOrbitCam::ResetValues() {
  bq::vec3 e = transform().euler_angles();
  rotationYAxis = e.y;
  // A pitch read back as 350 becomes -10, which fits the default limits of -20 to 80; left at 350
  // it would be clamped to 80.
  rotationXAxis = signed_angle(e.x);
  velocityX = 0;
  velocityY = 0;
  // Inverts the formula for tempPanPosition in late_update(), so the pan stays where it is. With
  // distance 5 and a pan x of 2 this gives -2 / 0.5 = -4, and late_update() turns that back into 4
  // * 5 / 10 = 2. distance must not be zero.
  velocityPanX = -tempPanPosition.x / (distance / 10);
  velocityPanY = -tempPanPosition.y / (distance / 10);
}

void SmoothOrbitCam::startdoublezoom() {
  dobletapzom = true;
  start_routine("Example", Example());
}

// Ends the double-tap state half a second after startdoublezoom() has set it.
bq::routine SmoothOrbitCam::Example() {
  auto* clock = engine().clock;
  bq::log(clock ? clock->time() : 0.0f);
  co_await bq::wait_seconds{0.5};
  bq::log("timr" + bq::format_number(clock ? clock->time() : 0.0f));
  dobletapzom = false;
}

void SmoothOrbitCam::stop() {
  auto* clock = engine().clock;
  RealTime = (clock ? clock->time() : 0.0f) - StartTime;
  CountTime = 0;
  bq::log(RealTime);
  // At clock time 30 with StartTime 18 the result is 12, so the flag is set. No routine is started
  // here to clear it again, unlike in startdoublezoom().
  if (RealTime > 11) dobletapzom = true;
  RealTime = 0;
}

void SmoothOrbitCam::start() {
  infofade = false;
  fadenum = 0;
  CountTime = 0;
  velmopan = false;
  objectcanselect = true;
  objclickcalltoknow = false;
  dobletapzom = false;
  allhidetap = false;
  // These two assignments replace whatever values the fields held before start(), including the
  // header's default maximum of 15.
  zoomOutMin = 0.7f;
  zoomOutMax = 18;
  bq::vec3 e = transform().euler_angles();
  rotationYAxis = e.y;
  rotationXAxis = signed_angle(e.x);
  uiBlockingforallmenu = false;
  // Starting at the full distance avoids a glide outwards from zero in the first frames.
  lerpDistance = distance;
  // Ground hovering overwrites yMinLimit while running; this copy is what it restores.
  storedLimit = yMinLimit;
  auto* cam = object().get_component_in_children<bq::camera>();
  targetPanCam = cam ? &cam->object() : nullptr;
  eventSystem = engine().ui;
}

void SmoothOrbitCam::update() {
  if (!eventSystem) return;
  uiBlocking = eventSystem->is_pointer_over_ui() || eventSystem->is_finger_over_ui(0) ||
               eventSystem->is_finger_over_ui(1) || eventSystem->is_finger_over_ui(2);
}

void SmoothOrbitCam::zoom(float increment) {
  auto* o = owner_scene().find(scene_names::main_camera);
  auto* cam = o ? o->get_component<bq::camera>() : nullptr;
  if (!cam) return;
  // A positive increment shrinks the visible height and so enlarges the model: size 5 with
  // increment 0.4 becomes 4.6.
  cam->orthographic_size = bq::clampf(cam->orthographic_size - increment, zoomOutMin, zoomOutMax);
}

void SmoothOrbitCam::late_update() {
  if (!target) return;
  auto* clock = engine().clock;
  float dt = clock ? clock->delta_time() : 0.0f;
  // Static, so the reference below has a living empty list to bind to when there is no input.
  static const std::vector<bq::touch> no_touches;
  const auto& touches = engine().input ? engine().input->touches : no_touches;
  bool input_blocked = UiBlocksInteraction && uiBlocking;
  bool two = touches.size() == 2, one = touches.size() == 1;

  if (two) {
    bq::vec2 a = touches[0].delta_position.normalized();
    bq::vec2 b = touches[1].delta_position.normalized();
    // The dot product of the two directions separates the gestures: fingers moving the same way
    // give 1 and pan, fingers moving in opposite ways give -1 and pinch. A right angle gives 0 and
    // counts as a pan.
    velmopan = a.x * b.x + a.y * b.y >= 0;
    if (!velmopan) {
      const auto &t0 = touches[0], &t1 = touches[1];
      // Subtracting the deltas recovers the previous positions. Fingers now at x 100 and 300 with
      // deltas -10 and 10 were 180 apart and are 200 apart, so zoom() receives 20 * 0.02 = 0.4.
      float before =
          ((t0.position - t0.delta_position) - (t1.position - t1.delta_position)).length();
      float now = (t0.position - t1.position).length();
      zoom((now - before) * 0.02f);
    }
  }

  if (one && touches[0].phase == bq::touch_phase::moved && !input_blocked) {
    const auto& t = touches[0];
    // Scales the movement from the touch's own time step to the frame's; the added 0.001 prevents
    // a division by zero. With dt 0.016 and a touch step of 0.015 the factor is 1, and a 20 pixel
    // drag at xSpeed 10 adds 2 to velocityX.
    float r = dt / (t.delta_time + 0.001f);
    if (!limitToXAxis) velocityX += xSpeed * t.delta_position.x * r * 0.01f;
    if (!limitToYAxis) velocityY += ySpeed * t.delta_position.y * r * 0.01f;
  }

  // The velocities are degrees per frame, not per second, since dt is not applied here.
  rotationYAxis += velocityX;
  rotationXAxis -= velocityY;
  // A pair of limits that are both zero means no limit on that axis.
  if (yMinLimit != 0 || yMaxLimit != 0)
    rotationXAxis = bq::clampf(rotationXAxis, yMinLimit, yMaxLimit);
  if (xMinLimit != 0 || xMaxLimit != 0)
    rotationYAxis = bq::clampf(rotationYAxis, xMinLimit, xMaxLimit);
  bq::quat q = bq::quat::euler(rotationXAxis, rotationYAxis, 0);
  // While orbiting is off the angles above still change and only the applied rotation is held, so
  // switching it on again applies the angles as they stand by then.
  if (useable && EnableOrbiting) rotation = q;

  bool pan_allowed = enablePanning && velmopan && useable && !input_blocked;
  if (two && pan_allowed && panKey != one_finger_pan_key) {
    const auto &t0 = touches[0], &t1 = touches[1];
    float r = dt / (t0.delta_time + 0.001f);
    velocityPanX += 0.5f * (panSpeed * t0.delta_position.x * r * 0.05f +
                            panSpeed * t1.delta_position.x * r * 0.05f);
    velocityPanY += 0.5f * (panSpeed * t0.delta_position.y * r * 0.05f +
                            panSpeed * t1.delta_position.y * r * 0.05f);
  }
  // velmopan is recomputed on two-finger frames alone, so a one-finger pan depends on the value
  // left from before.
  if (one && pan_allowed && panKey == one_finger_pan_key) {
    const auto& t = touches[0];
    float r = dt / (t.delta_time + 0.001f);
    velocityPanX += panSpeed * t.delta_position.x * r * 0.05f;
    velocityPanY += panSpeed * t.delta_position.y * r * 0.05f;
  }

  auto* physics = engine().physics;
  if (NoObjectsBetween && physics) {
    // An obstacle draws distance in gradually, down to distanceMin at the least. With distance 5,
    // a hit at 1, dt 0.02 and smoothTime 2, the goal is 4 and the step factor 0.02, giving 4.98.
    if (auto hit = physics->linecast(target->position(), transform().position()))
      distance = bq::lerp(distance, std::max(distance - hit->distance, distanceMin),
                          dt * smoothTime * 0.5f);
  }
  if (EnableGroundHovering && physics) {
    if (auto hit = physics->raycast({transform().position(), {0, -1, 0}})) {
      // Above the hover distance the stored limit returns; below it the current pitch becomes the
      // lower limit, so the camera cannot sink further. The pitch was clamped earlier in this
      // call, so a change takes effect in the next frame. With no hit the limit stays as it is.
      if (hit->distance > GroundHoverDistance) yMinLimit = storedLimit;
      if (hit->distance < GroundHoverDistance) yMinLimit = rotationXAxis;
    }
  }

  if (target) {
    lerpDistance = bq::lerp(lerpDistance, distance, smoothTime * dt);
    bq::vec3 p = rotation * bq::vec3{0, 0, -lerpDistance} + target->position();
    p.x += xOffset;
    p.y += yOffset;
    transform().set_rotation(rotation);
    transform().set_position(p);
  }

  // The damping below works against this pull, so the spin settles under orbitingSpeed: with speed
  // 1, dt 0.02 and smoothTime 2 it levels off near 0.83.
  if (enableAutomaticOrbiting) velocityX = bq::lerp(velocityX, orbitingSpeed, dt * 10);
  velocityX = bq::lerp(velocityX, 0, dt * smoothTime);
  velocityY = bq::lerp(velocityY, 0, dt * smoothTime);

  // The pan velocities act as an accumulated offset, not a speed: they are not damped, so the
  // camera stays panned after the fingers lift. Scaling by distance makes the same drag move it
  // further from far away.
  tempPanPosition = {-velocityPanX * distance / 10, -velocityPanY * distance / 10, 0};

  if (auto* pan = targetPanCam.get(); pan && useable && enablePanning) {
    auto& t = pan->transform();
    // Moves the camera object's local position and not the rig, so the orbit centre remains the
    // target. The goal has z 0, so a local z offset fades out as well.
    bq::vec3 p = bq::lerp(t.local_position(), tempPanPosition, dt * smoothTime * 1.5f);
    if (LimitPan) {
      // Each limit pair holds the lower bound in x and the upper in y. The position is clamped but
      // the accumulated pan is not, so a drag past the edge has to be undone before the camera
      // moves back.
      p.x = bq::clampf(p.x, PanLimitsLeftRight.x, PanLimitsLeftRight.y);
      p.y = bq::clampf(p.y, PanLimitsUpDown.x, PanLimitsUpDown.y);
    }
    t.set_local_position(p);
  }
}

// What the three animated view changers share: one prepared camera view and
// the easing that takes the orbit camera out of the user's hands for a fixed
// time, brings the rig's orientation, zoom, pan and pivot to that view, then
// hands the camera back so the next gesture continues from there.
#pragma once

#include <string>

#include "platform/core/quat.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

class SmoothOrbitCam;

class orbit_view_change : public bq::component {
 public:
  bq::vec3 CamRotation;
  bq::quat RotaQuat;
  float CamDistance = 0;
  bq::vec2 CamPanValues;
  float CamMovingSpeed;
  bq::ref<SmoothOrbitCam> smoothOrbitCam;
  bool moving = false;
  bq::ref<bq::transform> tempTarget;
  std::string gam;

  void update();

 protected:
  // Which quantity the view's CamDistance is.
  enum class zoom_quantity { orthographic_size, orbit_distance };
  orbit_view_change(float moving_speed, zoom_quantity zoom)
      : CamMovingSpeed(moving_speed), zoom_(zoom) {}

  // Runs the class's start steps once: on start, or earlier when another
  // component's start hook asks for the view change first.
  void make_ready();
  // Finds the orbit camera and turns CamRotation into RotaQuat.
  void prepare();
  virtual void ready_steps() = 0;
  void start_view_change() { start_routine("ViewChange", ViewChange()); }
  // Sets kmain.smothzoom on "Game".
  void hold_presses(bool held) const;

  virtual double change_seconds() const = 0;
  virtual void change_began() {}
  virtual void change_waited() {}

 private:
  bq::routine ViewChange();
  zoom_quantity zoom_;
  bool ready_ = false;
};

// The orbit camera rig on "CameraSystem": one finger turns the model around the
// target with a coasting spin, two fingers pinch the orthographic zoom or pan
// the camera below the rig. It also shows and hides three floating buttons on
// request and resynchronises itself after an animated view change moved it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/quat.h"
#include "platform/core/vec.h"
#include "platform/render/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/text_label.h"

namespace bq {
template <class T>
class class_builder;
class ui_event_system;
}  // namespace bq

// The floating buttons of the camera rig, by the index fadeval takes.
namespace floating_button {
inline constexpr int32_t home = 0;
inline constexpr int32_t info = 1;    // INFOHI
inline constexpr int32_t parent = 2;  // the parent-group button
// The menus also pass this index, which moves no button.
inline constexpr int32_t none = 3;
}  // namespace floating_button

class SmoothOrbitCam : public bq::component {
  BQ_COMPONENT(SmoothOrbitCam)
 public:
  static void describe(bq::class_builder<SmoothOrbitCam>& b);

  bq::ref<bq::transform> target;
  bq::ref<bq::transform> damytarget;
  bq::ref<bq::camera> pancamera;
  bool useable = true;
  bool objectcanselect = true;
  bool objclickcalltoknow = false;
  bool dobletapzom = false;
  bool allhidetap = false;
  std::string objectname;
  bq::ref<bq::scene_object> Stagenode_main;
  bq::ref<bq::scene_object> INFOHI;
  bq::ref<bq::scene_object> home;
  bq::ref<bq::scene_object> parent;
  bq::ref<bq::scene_object> Gameo;
  bool EnableOrbiting = true;
  int32_t orbitKey = 0;
  float xSpeed = 10;
  float ySpeed = 10;
  float distance = 5;
  float lerpDistance = 0;  // state
  float distanceMin = 3;
  float distanceMax = 25;
  bool limitToXAxis = false;
  bool limitToYAxis = false;
  float yMinLimit = -20;
  float yMaxLimit = 80;
  float xMinLimit = -360;
  float xMaxLimit = 360;
  float storedLimit = 0;  // state
  float smoothTime = 2;
  float rotationYAxis = 0;  // state
  float rotationXAxis = 0;  // state
  bq::quat rotation;        // identity: a zero quaternion is no rotation at all
  float velocityX = 0;
  float velocityY = 0;
  bool enableZooming = true;
  float zoomSpeed = 1;
  bool enablePanning = false;
  bq::ref<bq::scene_object> targetPanCam;
  bq::ref<bq::scene_object> gamemain;
  int32_t panKey = 0;
  float panSpeed = 1;
  bool LimitPan = false;
  bool infofade = false;
  bq::vec2 PanLimitsLeftRight;
  bq::vec2 PanLimitsUpDown;
  bq::vec2 PanLimitsLeftRighttarget;
  bq::vec2 PanLimitsUpDowntarget;
  float xOffset = 0;
  float yOffset = 0;
  bool enableAutomaticOrbiting = false;
  float orbitingSpeed = 1;
  bool NoObjectsBetween = false;
  bool EnableGroundHovering = true;
  float GroundHoverDistance = 5;
  bool UiBlocksInteraction = false;
  bool uiBlocking = false;  // state
  bq::vec3 tempPanPosition;
  float velocityPanX = 0;
  float velocityPanY = 0;
  // State the class declares and nothing reads, readable by scripts all the same.
  bq::vec3 lastTouch;            // state
  bool doOrbit = false;          // state
  bq::vec2 touchOrigin{-1, -1};  // state
  bool velmopan = false;
  bool velmochekvalue = false;
  bool trackpitch = false;
  float RealTime = 0;
  float StartTime = 0;
  float CountTime = 0;
  float velmodistfiest = 0;
  bq::ui_event_system* eventSystem = nullptr;  // state
  int32_t number = 0;
  float veloDeltaX = 0;
  float veloDeltaY = 0;
  float fadenum = 0;
  bq::vec3 touchStart;  // state, unread
  float zoomOutMin = 0.7f;
  float zoomOutMax = 15;
  bq::ref<bq::scene_object> fade1;
  bq::ref<bq::scene_object> fade0;
  bq::ref<bq::scene_object> layermenu;
  bq::ref<bq::scene_object> slidemenu;
  bq::ref<bq::scene_object> vaertibra;
  bool fade0bool = false;
  bool uiBlockingforallmenu = false;
  int32_t fadenumber = 0;  // state, unread
  int32_t fadenumpto = 0;  // state, unread
  bq::ref<bq::text_label> textshow;

  // Sets the "back" flag of one floating button (see floating_button); the
  // middle argument is accepted and ignored.
  void fadeval(bool fade0boolf, int32_t fadenumptof, int32_t fadenumberf);
  // Makes the orbit state agree with the rig as it now stands.
  void ResetValues();
  void startdoublezoom();
  void stop();

  void start();
  void update();
  void late_update();

 private:
  void zoom(float increment);
  bq::routine Example();
};

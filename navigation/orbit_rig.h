// The orbit camera of the rig "CameraSystem", looked up by name at each call
// as the panels and parts expect; null when the rig or its camera is missing.
// rig_fade moves one floating button through it and tells whether it could.
#pragma once

#include "model/scene_names.h"
#include "navigation/SmoothOrbitCam.h"
#include "platform/scene/scene.h"

inline SmoothOrbitCam* orbit_rig(const bq::scene& s) {
  auto* rig = s.find(scene_names::camera_system);
  return rig ? rig->get_component<SmoothOrbitCam>() : nullptr;
}

// fadeval(show, 0, which) on the rig's orbit camera; false when the rig is missing.
inline bool rig_fade(const bq::scene& s, bool show, int which) {
  auto* rig = orbit_rig(s);
  if (rig) rig->fadeval(show, 0, which);
  return rig != nullptr;
}

// The camera rig the navigation tests drive: "CameraSystem" with the orbit
// camera and the router, an orthographic "Main Camera" below it, and a target
// point, on a portrait phone screen fed by scripted input.
#pragma once

#include "navigation/SmoothOrbitCam.h"
#include "navigation/touchman.h"
#include "platform/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "tests/support/fixture.h"

namespace bq::test {

struct rig_scene {
  rig_scene() {
    e.screen = {540, 960};
    e.set_input_source(&in);
    auto& s = e.scene();
    target = &s.create("transform_skeletontarget");
    rig = &s.create("CameraSystem");
    orbit = rig->add_component<SmoothOrbitCam>();
    router = rig->add_component<touchman>();
    eye = &s.create("Main Camera", rig);
    cam = eye->add_component<camera>();
    cam->orthographic = true;
    cam->orthographic_size = 5;
    orbit->target = &target->transform();
    orbit->pancamera = cam;
  }

  // Steps frames until the scripted input has nothing left to play.
  void play() {
    while (!in.idle()) e.step(frame_time);
    e.step(frame_time);
  }
  vec2 middle() const { return {270, 480}; }

  engine e;
  scripted_input in;
  scene_object* target;
  scene_object* rig;
  scene_object* eye;
  SmoothOrbitCam* orbit;
  touchman* router;
  camera* cam;
};

}  // namespace bq::test

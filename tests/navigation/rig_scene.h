// The camera rig the navigation tests drive (fixtures/rig.json): "CameraSystem"
// with the orbit camera and the router, an orthographic "Main Camera" below it,
// and a target point, on a portrait phone screen fed by scripted input. The rig
// is written once, in tests/support/camera_rig.json, which every small scene of
// the app's components includes; tests/support/menus.json holds the animators
// and side menus the rig's wired form drives.
#pragma once

#include "tests/support/scene_driver.h"

namespace bq::test {

inline const std::filesystem::path navigation_fixtures = source_dir / "tests/navigation/fixtures";

struct rig_scene : scene_driver {
  rig_scene() : scene_driver(navigation_fixtures / "rig.json") { e.screen = {540, 960}; }

  vec2 middle() const { return {270, 480}; }

  scene_object* target = &get("transform_skeletontarget");
  scene_object* rig = &get("CameraSystem");
  scene_object* eye = &get("CameraSystem/Main Camera");
};

}  // namespace bq::test

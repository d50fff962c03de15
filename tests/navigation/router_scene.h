// A small model scene for the router tests (fixtures/router.json): two parts
// ("Heart" left of the middle, "Liver" right of it) with their view changers,
// the scene controller, the camera rig, the info panel, both side menus and an
// info icon in the bottom-left corner, settled after its opening view.
#pragma once

#include "model/conhide.h"
#include "model/knowobjects.h"
#include "model/layermenu_script.h"
#include "model/viewpanhide.h"
#include "navigation/SmoothOrbitViewchanger.h"
#include "navigation/SmoothOrbitViewchanger12.h"
#include "navigation/transrorm_animation.h"
#include "tests/navigation/rig_scene.h"

namespace bq::test {

struct router_scene : scene_driver {
  router_scene() : scene_driver(navigation_fixtures / "router.json") {
    e.screen = {540, 960};
    settle();
  }

  static constexpr vec2 heart_at{155, 480};
  static constexpr vec2 liver_at{385, 480};
  static constexpr vec2 empty_at{270, 800};
  static constexpr vec2 icon_at{50, 50};

  scene_object* heart = &get("Heart");
  scene_object* liver = &get("Liver");
  viewpanhide* side_menu = &get<viewpanhide>("SideMenuInOut");
  layermenu_script* layer_menu = &get<layermenu_script>("layerSideMenuInOut");
  conhide* info = &get<conhide>("infopananimation");
};

}  // namespace bq::test

// A small model scene for the panel toggles (fixtures/panels.json): the
// controller with the help toggle on "Game", the camera rig, the menus, and on
// "Canvas" the panel switches, the play button and the animation mode's
// buttons. The help overlay "Canvas/helppanel" (with its picture) and
// "Canvas/animation_Panel" start inactive, and so do the animated skeleton
// "Walker", "Ligament" and "Skeleton main"; "Canvas/Closing" deactivates itself
// when "SlideOut" has moved it out (0.25 s).
#pragma once

#include "model/viewpanhide.h"
#include "platform/ui/image.h"
#include "tests/support/scene_driver.h"

namespace bq::test {

inline const std::filesystem::path panel_fixtures = source_dir / "tests/views_panels/fixtures";

struct panel_scene : scene_driver {
  panel_scene() : scene_driver(panel_fixtures / "panels.json") { settle(); }

  color tint(const std::string& path) { return get<image>(path).color; }
  // The menus as a user leaves them open: the pop-up and the side view menu
  // out, the home button faded.
  void open_menus() {
    get<animator>("popup menu").set_bool("back", true);
    get<animator>("SideMenuInOut").set_bool("back", true);
    get<viewpanhide>("SideMenuInOut").conviewd = true;
    get<animator>("home").set_bool("back", false);
  }
  // Whether the first step of a panel toggle closed them again.
  void expect_menus_closed() {
    EXPECT_FALSE(flag("popup menu", "back"));
    EXPECT_FALSE(flag("SideMenuInOut", "back"));
    EXPECT_FALSE(get<viewpanhide>("SideMenuInOut").conviewd);
    EXPECT_TRUE(flag("home", "back"));
  }
};

}  // namespace bq::test

// A small scene for the explorer tests (fixtures/explorers.json): the
// controller, the camera rig with the router, the info panel and side menus,
// one model part ("Heart", high up), and three inactive sets with two members
// each, left and right of the middle: the region "Colon", "TEETH_CUT" and
// "Vertebrae". A full-screen UI panel "Canvas/Blocker" starts inactive.
#pragma once

#include <string>
#include <vector>

#include "model/viewpanhide.h"
#include "navigation/SmoothOrbitViewchanger.h"
#include "navigation/SmoothOrbitViewchanger12.h"
#include "platform/default_services.h"
#include "platform/render/mesh_renderer.h"
#include "speech/TTSDemoSceneManager.h"
#include "tests/support/scene_driver.h"

namespace bq::test {

inline const std::filesystem::path explorer_fixtures = source_dir / "tests/explorers/fixtures";

struct explorer_scene : scene_driver {
  explorer_scene() : scene_driver(explorer_fixtures / "explorers.json") {
    e.screen = {540, 960};
    settle();
    speech_calls();
  }

  void tap(const std::string& path) { tap_alone(screen_of(path)); }
  void tap_empty() { tap_alone(empty_at); }
  TTSDemoSceneManager& voice() { return get<TTSDemoSceneManager>("Canvas"); }
  // Speech calls since the last look.
  std::vector<std::string> speech_calls() {
    auto& all = e.defaults().speech.calls();
    std::vector<std::string> fresh(all.begin() + long(seen_calls_), all.end());
    seen_calls_ = all.size();
    return fresh;
  }
  // Shows a set the way the view menu does, and lets its opening flight end.
  void show(const std::string& set) {
    get(set).set_active(true);
    settle();
  }
  // Shows the region and routes taps to it.
  void show_colon() {
    show("Colon");
    router().cut = "Colon";
  }

  // On the centre line but 370 pixels from the middle of the screen. At 96 pixels per unit that is
  // about 3.85 units, beyond the outer edge of Heart at 3.5 when the view is centred on the
  // origin, and well clear of the sets at mid-height.
  static constexpr vec2 empty_at{270, 850};

 private:
  // Index of the first speech call not yet returned; it relies on the service's list growing and
  // not being cleared between looks.
  std::size_t seen_calls_ = 0;
};

}  // namespace bq::test

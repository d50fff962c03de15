// The model scene as the command and layer tests drive it: the shipped scene
// with the generated body (or a small fixture body), the details panel's
// command buttons and the layer menu's rows pressed as a user presses them, and
// the look of a part read back from its object, collider, renderer and state.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "model/childActive.h"
#include "model/layer_manage.h"
#include "model/layer_show_hide.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"
#include "tests/support/model_scene.h"

namespace bq::test {

inline const std::string details = "Canvas/infopananimation/";
inline const std::string layer_menu = "Canvas/layerSideMenuInOut/Layer menu";

// What a part shows: its active flag, collider, material name and both states.
struct part_look {
  bool active = true;
  bool collider = true;
  std::string material;
  bool ACTIVE = true;
  int knmaterial = 0;
  bool operator==(const part_look&) const = default;
};

inline void PrintTo(const part_look& l, std::ostream* os) {
  *os << "{active " << l.active << ", collider " << l.collider << ", material \"" << l.material
      << "\", ACTIVE " << l.ACTIVE << ", knmaterial " << l.knmaterial << "}";
}

struct commands_scene : model_scene {
  explicit commands_scene(body which = body::generated) : model_scene(which) {}

  // Replaces the body with the fixture body of that folder.
  // The fixture's body in place of the generated one; the rest of what the
  // build generates (the animated skeleton, the pictures) still comes from it.
  void load_fixture_body(const std::filesystem::path& dir) {
    load(model_file, {dir, generated_dir});
  }

  // The screen point nearest the part's centre, within 120 pixels, that passes the test.
  template <class Test>
  std::optional<vec2> spot_near(const std::string& part, Test test) {
    const vec2 centre = screen_of(part);
    for (float r = 0; r <= 120; r += 6)
      for (float d = -r; d <= r; d += 6)
        for (vec2 p :
             {centre + vec2{d, -r}, centre + vec2{d, r}, centre + vec2{-r, d}, centre + vec2{r, d}})
          if (test(p)) return p;
    return std::nullopt;
  }
  // Taps where the part is the first thing the press meets, then lets the
  // double-tap window close.
  void tap_on(const std::string& part) {
    auto spot = spot_near(part, [&](vec2 p) {
      auto hit = e.physics().raycast(cam().screen_point_to_ray(p));
      return hit && hit->object == &get(part) && !e.ui().is_point_over_ui(p);
    });
    ASSERT_TRUE(spot) << "no spot where a tap meets " << part;
    in.tap(*spot);
    play();
    run_seconds(e, 0.5);
  }

  // Presses a command button of the details panel ("Hide", "Xray Others", ...).
  void command(const std::string& button) { press_button(details + button); }
  // Presses a row of the layer menu ("Digestive layer", ...).
  void layer(const std::string& row) { press_button(layer_menu + "/" + row); }

  std::string style(const std::string& button) {
    auto& label = get<text_label>(details + button + "/Label");
    auto& g = game();
    if (label.color == g.colorsele && label.font == g.fontsele) return "on";
    if (label.color == g.colordesele && label.font == g.fontdesele) return "off";
    return "mixed";
  }

  part_look look(scene_object& o) {
    auto* p = o.get_component<knowobjects>();
    auto& m = o.get_component<mesh_renderer>()->shared_material();
    return {o.active_self(), o.get_component<mesh_collider>()->enabled, m ? m->name : "", p->ACTIVE,
            p->knmaterial};
  }
  part_look look(const std::string& path) { return look(get(path)); }

  // The looks the commands leave, for the part at that path.
  part_look normal(const std::string& path) {
    return {true, true, part(path).materials[0]->name, true, 0};
  }
  part_look faded(const std::string& path) {
    return {true, true, part(path).materials[1]->name, true, 1};
  }
  static part_look hidden() { return {false, false, "hide_material", false, 3}; }

  // The members of a group object of the body.
  std::vector<ref<scene_object>>& members(const std::string& group) {
    return get<childActive>(group).Childstagenode;
  }
  color tint(const std::string& row) { return get<image>(layer_menu + "/" + row).color; }
  layer_show_hide& layer_of(const std::string& row) {
    return get<layer_show_hide>(layer_menu + "/" + row);
  }
};

// Tests on a settled scene of that kind with the generated body.
template <class Scene>
class GeneratedBodyWith : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!body_generated()) GTEST_FAIL() << no_generated_body;
  }
  void SetUp() override { m.settle(); }
  Scene m;
};
using GeneratedBody = GeneratedBodyWith<commands_scene>;

}  // namespace bq::test

// The shipped model scene with the generated body and its body choice: "MF"
// with its two buttons in the views menu, two captions that exist for one sex
// only, the reproductive and urinary rows of the layer menu as its layer
// buttons, and the brain view panel with its colour objects.
#pragma once

#include <memory>
#include <string>

#include "platform/services/preferences.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/commands/commands_scene.h"
#include "views/Malefemalescript.h"
#include "views/Viewscene_Script.h"

namespace bq::test {

inline const std::string reproductive_row = "Reproductive layer";
inline const std::string urinary_row = "Urinary layer";
inline const std::string male_only = "Canvas/SideMenuInOut/Male shown";
inline const std::string female_only = "Canvas/SideMenuInOut/Female shown";
inline const std::string brain_panel = "Canvas/Brain panel";
// The image the brain views tint white.
inline const std::string brain_view_button = "Canvas/Brain panel/Whole brain";

struct body_choice_scene : commands_scene {
  body_choice_scene()
      : choice(&get<Malefemalescript>("MF")), views(&get<Viewscene_Script>(brain_panel)) {}

  // Calls an operation as a button bound to it in the content does.
  void press(component& c, const std::string& op) {
    auto* cls = all_components().find(c.class_name());
    ASSERT_NE(cls, nullptr);
    auto* operation = cls->operation(op);
    ASSERT_NE(operation, nullptr) << op;
    EXPECT_EQ(operation->invoke(c, nullptr), "");
  }
  void choose(const std::string& op) {
    press(*choice, op);
    run_frames(e, 1);
  }

  int stored_choice() { return e.services.preferences->get_int("MF", 0); }

  Malefemalescript* choice;
  Viewscene_Script* views;
};

using BodyChoice = GeneratedBodyWith<body_choice_scene>;

}  // namespace bq::test

// The shipped model scene with the generated body and the body choice wired
// into it as content would wire it: "MF" with its two buttons, two objects
// that exist for one sex only, the reproductive and urinary rows of the layer
// menu as its layer buttons, and a brain view panel with its colour objects.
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

struct body_choice_scene : commands_scene {
  body_choice_scene() {
    auto& canvas = get("Canvas");
    auto& mf = s().create("MF");
    choice = mf.add_component<Malefemalescript>();
    choice->Male = &get("Male");
    choice->FeMale = &get("FeMale");
    choice->Malemasal = &s().create("Male only");
    choice->FeMalemasal = &s().create("Female only");
    choice->mi = icon("Male button", canvas);
    choice->fi = icon("Female button", canvas);
    choice->s1 = male_icon;
    choice->s2 = female_icon;
    choice->male_fe_oganicon_levelpan = &get<image>(layer_menu + "/" + reproductive_row);
    choice->male_fe_oganicon_levelpankidny = &get<image>(layer_menu + "/" + urinary_row);

    auto& panel = s().create("Brain view panel", &canvas);
    panel.add_component<rect_transform>();
    views = panel.add_component<Viewscene_Script>();
    views->paneleview = &panel;
    views->ii = &icon("Brain view button", canvas)->object();
    views->Brain_color = &s().create("Brain_color");
    views->GameBrain_color = &s().create("GameBrain_color");
    views->Brainmulty_color = &s().create("Brainmulty_color");
    views->GameBrainmulty_color = &s().create("GameBrainmulty_color");
  }

  image* icon(const std::string& name, scene_object& parent) {
    auto& o = s().create(name, &parent);
    o.add_component<rect_transform>();
    auto* i = o.add_component<image>();
    i->color = {0.5, 0.5, 0.5, 1};
    return i;
  }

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

  static std::shared_ptr<const sprite> named_sprite(const char* name) {
    auto s = std::make_shared<sprite>();
    s->name = name;
    return s;
  }
  std::shared_ptr<const sprite> male_icon = named_sprite("male organs");
  std::shared_ptr<const sprite> female_icon = named_sprite("female organs");
  Malefemalescript* choice = nullptr;
  Viewscene_Script* views = nullptr;
};

using BodyChoice = GeneratedBodyWith<body_choice_scene>;

}  // namespace bq::test

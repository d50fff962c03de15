// A small model scene for the router tests, loaded from scene text the way the
// viewer loads its scenes: two parts ("Heart" left of the middle, "Liver"
// right of it) with their view changers, the scene controller, the camera rig,
// the info panel, both side menus and an info icon in the bottom-left corner.
#pragma once

#include <gtest/gtest.h>

#include "model/conhide.h"
#include "model/kmain.h"
#include "model/knowobjects.h"
#include "model/layermenu_script.h"
#include "model/viewpanhide.h"
#include "navigation/SmoothOrbitCam.h"
#include "navigation/SmoothOrbitViewchanger.h"
#include "navigation/SmoothOrbitViewchanger12.h"
#include "navigation/touchman.h"
#include "navigation/transrorm_animation.h"
#include "platform/anim/animator.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "tests/support/fixture.h"
#include "tests/support/test_classes.h"
#include "views/Animation_scr.h"

namespace bq::test {

// The json delimiter is needed because the object name "G_isolet (1)" puts a closing parenthesis
// right before a quote, which would end a plain raw string there. Fields refer to other objects by
// name or by path, such as Canvas/InfoIcon, so a rename has to be carried into those fields and
// into the lookups of the constructor below. Both yaw limits of SmoothOrbitCam are 0, which lifts
// the yaw bound, so a test can turn the rig past a full circle.
inline constexpr const char* model_scene_text = R"json({
  "materials": {"Skin": {"shader": "lit"}, "Xray": {"shader": "faded"},
                "Select": {"shader": "selection"}},
  "templates": {
    "part": {"mesh": {"primitive": "cube"}, "material": "Skin", "components": [
      {"type": "mesh_collider"},
      {"type": "knowobjects", "fields": {"materials": ["Skin", "Xray"], "parentobject": "Body",
        "parntname": "Canvas/ParentLabel", "dr_game": "Game", "dr_CameraSystem": "CameraSystem",
        "dr_Content": "Canvas/Content"}},
      {"type": "SmoothOrbitViewchanger", "fields": {"CamRotation": [20, 40, 0], "CamDistance": 2}}]},
    "label": {"components": [{"type": "text_label"}]}
  },
  "objects": [
    {"name": "Game", "components": [{"type": "kmain", "fields": {
      "Brain": ["Heart", "Liver"], "Select_material": "Select",
      "imfotextpanel": "Canvas/Content", "Objtital": "Canvas/Objectname",
      "fadeimg": "Canvas/XrayLabel", "hideimg": "Canvas/HideLabel",
      "fadeotheropimg": "Canvas/XrayOthersLabel", "hideotheropimg": "Canvas/HideOthersLabel",
      "isotext": "Canvas/IsoLabel", "myScrollRect": "Canvas/Scroll"}}]},
    {"name": "transform_skeletontarget"},
    {"name": "CameraSystem", "components": [
      {"type": "SmoothOrbitCam", "fields": {"target": "transform_skeletontarget",
        "pancamera": "CameraSystem/Main Camera", "home": "home", "INFOHI": "INFOHI",
        "parent": "parent", "xMinLimit": 0, "xMaxLimit": 0}},
      {"type": "touchman", "fields": {"Gameo": "Game", "slidemenu": "SideMenuInOut",
        "layermenu": "layerSideMenuInOut", "infoh": "infopananimation"}}],
     "children": [{"name": "Main Camera", "components": [
       {"type": "camera", "fields": {"orthographic": true, "orthographic_size": 5}}]}]},
    {"name": "G_isolet", "components": [
      {"type": "SmoothOrbitViewchanger12", "fields": {"CamRotation": [10, 30, 0], "CamDistance": 6}}]},
    {"name": "G_isolet (1)",
                            "components"
    : [ {"type" : "SmoothOrbitViewchanger12", "fields" : {"CamDistance" : 5}} ]
},
    {"name": "Body", "children": [
      {"name": "Heart", "template": "part", "position": [-1.2, 0, 0], "components": [
        {"type": "knowobjects", "fields": {"objectinfo": ["Pumps blood."]}}]},
      {"name": "Liver", "template": "part", "position": [1.2, 0, 0], "components": [
        {"type": "knowobjects", "fields": {"objectinfo": ["Filters blood."]}}]}]},
    {"name": "Digestive System"},
    {"name": "home", "components": [{"type": "animator"}]},
    {"name": "INFOHI", "components": [{"type": "animator"}]},
    {"name": "parent", "components": [{"type": "animator"}]},
    {"name": "SideMenuInOut", "components": [{"type": "animator"},
      {"type": "viewpanhide", "fields": {"Canvasob": "Canvas", "go": "Game"}}]},
    {"name": "layerSideMenuInOut", "components": [{"type": "animator"},
      {"type": "layermenu_script", "fields": {"Canvasob": "Canvas"}}]},
    {"name": "infopananimation", "components": [{"type": "animator"},
      {"type": "conhide", "fields": {"go": "infopananimation", "icon": "Canvas/InfoIcon",
        "infoupimgrotete": "Canvas/InfoIcon"}}]},
    {"name": "Canvas", "components": [
      {"type": "canvas", "fields": {"scale_mode": "constant_pixel_size", "scale_factor": 1}},
      {"type": "animator"}, {"type": "Animation_scr"}],
     "children": [
      {"name": "InfoIcon", "components": [
        {"type": "rect_transform", "fields": {"anchor_min": [0, 0], "anchor_max": [0, 0],
          "pivot": [0, 0], "anchored_position": [0, 0], "size_delta": [100, 100]}},
        {"type": "image"}]},
      {"name": "Objectname", "template": "label"}, {"name": "Content", "template": "label"},
      {"name": "ParentLabel", "template": "label"}, {"name": "XrayLabel", "template": "label"},
      {"name": "HideLabel", "template": "label"}, {"name": "XrayOthersLabel", "template": "label"},
      {"name": "HideOthersLabel", "template": "label"}, {"name": "IsoLabel", "template": "label"},
      {"name": "Scroll", "components": [{"type": "scroll_view"}]}]}
  ]
})json";

// Serves as a second base of a gtest fixture, so a test starts from a newly built scene whose
// opening view has already come to rest. The scene belongs to e; the pointers kept below refer
// into it and are valid as long as that scene stays loaded.
class model_scene {
 public:
  model_scene() {
    // The script classes that the scene text names as component types have to be listed here, next
    // to the platform's own types such as camera and animator.
    auto classes =
        platform_classes_with<SmoothOrbitCam, touchman, SmoothOrbitViewchanger,
                              SmoothOrbitViewchanger12, transrorm_animation, kmain, knowobjects,
                              conhide, viewpanhide, layermenu_script, Animation_scr>();
    auto loaded = load_scene_text(model_scene_text, "model_test.json", classes);
    // ADD_FAILURE is non-fatal, so the loader's errors are reported one by one instead of stopping
    // at the first. A fatal ASSERT could not be used here, since it returns from the function and
    // a constructor does not allow that.
    for (auto& error : loaded.errors) ADD_FAILURE() << error.to_string();
    // The tap points below are pixels of this screen, so its size cannot change without them.
    // Screen and input are set before the scene so that they are in place for its first frame.
    e.screen = {540, 960};
    e.set_input_source(&in);
    e.set_scene(std::move(loaded.scene));
    auto& s = e.scene();
    game = s.find("Game")->get_component<kmain>();
    orbit = s.find("CameraSystem")->get_component<SmoothOrbitCam>();
    router = s.find("CameraSystem")->get_component<touchman>();
    cam = s.find("Main Camera")->get_component<camera>();
    heart = s.find("Heart");
    liver = s.find("Liver");
    side_menu = s.find("SideMenuInOut")->get_component<viewpanhide>();
    layer_menu = s.find("layerSideMenuInOut")->get_component<layermenu_script>();
    info = s.find("infopananimation")->get_component<conhide>();
    // The scene opens with the whole-model view; let it settle.
    run_seconds(e, 1.6);
  }

  // Runs at least one frame even when no input is queued, and one more after the input has run
  // dry.
  void play() {
    while (!in.idle()) e.step(frame_time);
    e.step(frame_time);
  }
  // Reads a flag by object name, for example flag("INFOHI", "back"). The object must exist and
  // carry an animator, as nothing here checks for null.
  bool flag(const char* object, const char* name) {
    return e.scene().find(object)->get_component<animator>()->get_bool(name);
  }
  // Gives the shared material itself, so comparing the pointer with game->Select_material tells
  // whether a part is shown as selected.
  std::shared_ptr<material> material_of(scene_object* part) {
    return part->get_component<mesh_renderer>()->shared_material();
  }

  // At orthographic size 5 the 960 pixels of height cover 10 units, or 96 pixels a unit. Seen
  // straight on, the parts at x = -1.2 and 1.2 then lie about 115 pixels to either side of the
  // middle column 270, at 155 and 385. Moving a part or opening with another zoom means working
  // these out again.
  static constexpr vec2 heart_at{155, 480};
  static constexpr vec2 liver_at{385, 480};
  // 320 pixels above the row of parts and far from the icon, so a tap here hits neither.
  static constexpr vec2 empty_at{270, 800};
  // The middle of the 100 by 100 icon, which is anchored to the corner where both pixel
  // coordinates are 0.
  static constexpr vec2 icon_at{50, 50};

  engine e;
  scripted_input in;
  kmain* game;
  SmoothOrbitCam* orbit;
  touchman* router;
  camera* cam;
  scene_object* heart;
  scene_object* liver;
  viewpanhide* side_menu;
  layermenu_script* layer_menu;
  conhide* info;
};

}  // namespace bq::test

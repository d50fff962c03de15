// A small scene for the explorer tests, loaded through the app's component
// catalogue: the controller, the camera rig with the router, the info panel
// and side menus, one model part ("Heart", high up), and three inactive sets
// with two members each, left and right of the middle: the region "Colon",
// "TEETH_CUT" and "Vertebrae". A full-screen UI
// panel "Canvas/Blocker" starts inactive.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/component_catalogue.h"
#include "model/kmain.h"
#include "model/viewpanhide.h"
#include "navigation/SmoothOrbitCam.h"
#include "navigation/SmoothOrbitViewchanger.h"
#include "navigation/touchman.h"
#include "platform/anim/animator.h"
#include "platform/content/scene_loader.h"
#include "platform/default_services.h"
#include "platform/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text_label.h"
#include "speech/TTSDemoSceneManager.h"
#include "tests/support/fixture.h"

namespace bq::test {

inline constexpr const char* explorer_scene_text = R"json({
  "materials": {"Skin": {"shader": "lit"}, "Xray": {"shader": "faded"},
                "Select": {"shader": "selection"}, "Mucosa": {"shader": "lit"},
                "Serosa": {"shader": "lit"}, "Enamel": {"shader": "lit"},
                "Bone": {"shader": "lit"}},
  "templates": {
    "label": {"components": [{"type": "text_label"}]},
    "region part": {"mesh": {"primitive": "cube"}, "components": [
      {"type": "mesh_collider"},
      {"type": "cavityclick", "fields": {"Vertibrak": "Colon", "canvasG": "Canvas",
        "dr_CameraSystem": "CameraSystem", "select_m": "Select"}},
      {"type": "SmoothOrbitViewchanger", "fields": {"CamRotation": [0, 20, 0], "CamDistance": 4}}]},
    "tooth": {"mesh": {"primitive": "cube"}, "material": "Enamel", "components": [
      {"type": "mesh_collider"}, {"type": "teethclick", "fields": {"select_m": "Select"}},
      {"type": "SmoothOrbitViewchanger", "fields": {"CamRotation": [0, 20, 0], "CamDistance": 4}}]},
    "vertebra": {"mesh": {"primitive": "cube"}, "material": "Bone", "components": [
      {"type": "mesh_collider"},
      {"type": "Script_qVertibraiclick", "fields": {"Vertibrak": "Vertebrae",
        "dr_CameraSystem": "CameraSystem", "select_m": "Select"}},
      {"type": "SmoothOrbitViewchanger", "fields": {"CamRotation": [0, 20, 0], "CamDistance": 4}}]}
  },
  "objects": [
    {"name": "Game", "components": [{"type": "kmain", "fields": {
      "Brain": ["Heart"], "Select_material": "Select",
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
      {"type": "SmoothOrbitViewchanger12", "fields": {"CamDistance": 5}}]},
    {"name": "G_isolet (1)", "components": [
      {"type": "SmoothOrbitViewchanger12", "fields": {"CamDistance": 5}}]},
    {"name": "Body", "children": [
      {"name": "Heart", "mesh": {"primitive": "cube"}, "material": "Skin", "position": [0, 3, 0],
       "components": [{"type": "mesh_collider"},
        {"type": "knowobjects", "fields": {"materials": ["Skin", "Xray"], "parentobject": "Body",
          "objectinfo": ["Pumps blood."], "parntname": "Canvas/ParentLabel", "dr_game": "Game",
          "dr_CameraSystem": "CameraSystem", "dr_Content": "Canvas/Content"}},
        {"type": "SmoothOrbitViewchanger", "fields": {"CamDistance": 4}}]}]},
    {"name": "Colon", "active": false, "components": [
      {"type": "cavitiman", "fields": {"mainvarti": ["Colon/Mucosa", "Colon/Serosa"]}}],
     "children": [
      {"name": "Mucosa", "template": "region part", "material": "Mucosa", "position": [-1.2, 0, 0],
       "components": [{"type": "cavityclick", "fields": {"Info": "The inner lining.", "ma1": "Mucosa"}}]},
      {"name": "Serosa", "template": "region part", "material": "Serosa", "position": [1.2, 0, 0],
       "components": [{"type": "cavityclick", "fields": {"Info": "The outer coat.", "ma1": "Serosa"}}]}]},
    {"name": "TEETH_CUT", "active": false, "components": [
      {"type": "script_teeth_cutmain", "fields": {"teathcut": "Enamel",
        "mainvarti": ["TEETH_CUT/Incisor", "TEETH_CUT/Molar"]}},
      {"type": "SmoothOrbitViewchanger", "fields": {"CamDistance": 5}}],
     "children": [
      {"name": "Incisor", "template": "tooth", "position": [-1.2, 0, 0],
       "components": [{"type": "teethclick", "fields": {"Info": "Cuts food."}}]},
      {"name": "Molar", "template": "tooth", "position": [1.2, 0, 0],
       "components": [{"type": "teethclick", "fields": {"Info": "Grinds food."}}]}]},
    {"name": "Vertebrae", "active": false, "components": [
      {"type": "scriptVertibraMain", "fields": {"sobj": "Bone",
        "mainvarti": ["Vertebrae/Atlas", "Vertebrae/Axis"]}},
      {"type": "SmoothOrbitViewchanger", "fields": {"CamDistance": 5}}],
     "children": [
      {"name": "Atlas", "template": "vertebra", "position": [-1.2, 0, 0],
       "components": [{"type": "Script_qVertibraiclick", "fields": {"Info": "Carries the skull."}}]},
      {"name": "Axis", "template": "vertebra", "position": [1.2, 0, 0],
       "components": [{"type": "Script_qVertibraiclick", "fields": {"Info": "Lets the head turn."}}]}]},
    {"name": "home", "components": [{"type": "animator"}]},
    {"name": "INFOHI", "components": [{"type": "animator"}]},
    {"name": "parent", "components": [{"type": "animator"}]},
    {"name": "SideMenuInOut", "components": [{"type": "animator"},
      {"type": "viewpanhide", "fields": {"Canvasob": "Canvas", "go": "Game"}}]},
    {"name": "layerSideMenuInOut", "components": [{"type": "animator"},
      {"type": "layermenu_script", "fields": {"Canvasob": "Canvas"}}]},
    {"name": "infopananimation", "components": [{"type": "animator"},
      {"type": "conhide", "fields": {"go": "infopananimation"}}]},
    {"name": "Canvas", "components": [
      {"type": "canvas", "fields": {"scale_mode": "constant_pixel_size", "scale_factor": 1}},
      {"type": "animator"}, {"type": "Animation_scr"},
      {"type": "TTSDemoSceneManager", "fields": {"c": [0.5, 0.5, 0.5, 1]}}],
     "children": [
      {"name": "Audioicon", "components": [{"type": "rect_transform"}, {"type": "image"}]},
      {"name": "Objectname", "template": "label"}, {"name": "Content", "template": "label"},
      {"name": "panentnametxt", "template": "label"},
      {"name": "ParentLabel", "template": "label"}, {"name": "XrayLabel", "template": "label"},
      {"name": "HideLabel", "template": "label"}, {"name": "XrayOthersLabel", "template": "label"},
      {"name": "HideOthersLabel", "template": "label"}, {"name": "IsoLabel", "template": "label"},
      {"name": "Scroll", "components": [{"type": "scroll_view"}]},
      {"name": "Blocker", "active": false, "components": [
        {"type": "rect_transform", "fields": {"anchor_min": [0, 0], "anchor_max": [1, 1]}},
        {"type": "image"}]}]}
  ]
})json";

inline const class_registry& app_classes() {
  static const class_registry registry = [] {
    class_registry r;
    register_all_components(r);
    return r;
  }();
  return registry;
}

struct explorer_scene {
  explorer_scene() {
    auto loaded = load_scene_text(explorer_scene_text, "explorer_test.json", app_classes());
    for (auto& error : loaded.errors) ADD_FAILURE() << error.to_string();
    e.screen = {540, 960};
    e.set_input_source(&in);
    e.set_scene(std::move(loaded.scene));
    settle();
    take_log();
    speech_calls();
  }

  // Lets a camera flight finish (the opening view takes 1.5 s).
  void settle() { run_seconds(e, 1.7); }
  void play() {
    while (!in.idle()) e.step(frame_time);
    e.step(frame_time);
  }
  scene_object& get(const std::string& path) {
    auto* o = e.scene().find_any(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  template <class T>
  T& get(const std::string& path) {
    auto* c = get(path).get_component<T>();
    if (!c) throw std::runtime_error("no component on " + path);
    return *c;
  }
  vec2 screen_of(const std::string& path) {
    vec3 p = get<camera>("CameraSystem/Main Camera")
                 .world_to_screen_point(get(path).transform().position());
    return {p.x, p.y};
  }
  // A tap, then the double-tap window left to close so the next press counts.
  void tap(const std::string& path) {
    in.tap(screen_of(path));
    play();
    run_seconds(e, 0.6);
  }
  void tap_empty() {
    in.tap(empty_at);
    play();
    run_seconds(e, 0.6);
  }
  std::string material_of(const std::string& path) {
    auto& m = get<mesh_renderer>(path).shared_material();
    return m ? m->name : "";
  }
  const std::string& text(const std::string& label) {
    return get<text_label>("Canvas/" + label).text;
  }
  bool flag(const std::string& path, const char* name) {
    return get<animator>(path).get_bool(name);
  }
  touchman& router() { return get<touchman>("CameraSystem"); }
  TTSDemoSceneManager& voice() { return get<TTSDemoSceneManager>("Canvas"); }
  // Speech calls since the last look.
  std::vector<std::string> speech_calls() {
    auto& all = e.defaults().speech.calls();
    std::vector<std::string> fresh(all.begin() + long(seen_calls_), all.end());
    seen_calls_ = all.size();
    return fresh;
  }
  kmain& game() { return get<kmain>("Game"); }
  // Shows a set the way the view menu does, and lets its opening flight end.
  void show(const std::string& set) {
    get(set).set_active(true);
    settle();
    take_log();
  }
  // Shows the region and routes taps to it.
  void show_colon() {
    show("Colon");
    router().cut = "Colon";
  }

  static constexpr vec2 empty_at{270, 850};

  engine e;
  scripted_input in;

 private:
  std::size_t seen_calls_ = 0;
};

}  // namespace bq::test

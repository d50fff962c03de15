// The view panel of the digestive scene on "Views_select": slides in and out
// through its "SlideOut" flag, and each of its buttons switches the scene to
// one prepared view. A view closes the panel and the side menus, shows one
// cross-section object, names the view in the title and resets the region it
// shows; the stomach and whole-system views also move the orbit camera.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace bq {
template <class T>
class class_builder;
}
class kmain;

class View_select : public bq::component {
  BQ_COMPONENT(View_select)
 public:
  static void describe(bq::class_builder<View_select>& b);

  // True once hidek() has closed the panel; every other operation clears it.
  bool conview = false;
  bq::ref<bq::scene_object> infopan;  // carries the details panel's conhide
  bq::ref<bq::scene_object> G_main;   // carries kmain
  bq::ref<bq::scene_object> body;     // the body around the digestive organs
  std::vector<bq::ref<bq::scene_object>> CUTS_GAMAMEOBJECT;
  bq::ref<bq::animator> m_animator;  // its own, taken at start and on each slide
  bq::ref<bq::transform> sk1;        // orbit pivot of the whole-system view
  bq::ref<bq::transform> sk2;        // orbit pivot of the stomach view
  int32_t vid = 0;                   // the cross-section object the last view showed

  void start();
  void in_Anim();
  void out_Anim();
  void hidek();
  void viewselectdouble();
  void G_colorf();
  void Stomach__img_Stomach_F();
  void colon_f();
  void pancer_F();
  void smallvillif();
  void liver_crossf();
  bq::routine Example();

 private:
  // What tells one organ view from another.
  struct organ {
    int32_t vid;
    const char* region;  // the scene object holding the region's parts
    const char* title;
  };
  void organ_view(const organ& view, const char* operation, bool stomach);
  // Sets its own "SlideOut" flag; false when the controller is missing.
  bool set_slide_out(bool on_screen, const char* operation);
  kmain* game(const char* operation);
  // Names the view in "panentnametxt"; false when the label is missing.
  bool write_title(const char* title, const char* operation);
  void show_only_cut();
};

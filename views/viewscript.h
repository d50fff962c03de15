// The view-menu button on "Canvas": opens and closes the view panel of
// "Views_select", hides the 3D model while the panel is on screen and tints
// itself to show which way the panel is.
#pragma once

#include "platform/core/color.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace bq {
template <class T>
class class_builder;
}

class viewscript : public bq::component {
  BQ_COMPONENT(viewscript)
 public:
  static void describe(bq::class_builder<viewscript>& b);

  // False while the view panel is on screen, true while it is away.
  bool clicked = false;
  bq::ref<bq::scene_object> skeleton3d;  // the 3D model root
  bq::ref<bq::scene_object> ii;          // the button whose image is tinted
  bq::color c;                           // the tint while the panel is away
  bq::color colordesel;                  // the tint while the panel is on screen

  void start();
  void click_();
  void search_click_hide();

 private:
  // Sends the panel away and shows the model, tinting the button.
  void panel_away(const bq::color& tint, const char* operation);
  bool tint(const bq::color& tint, const char* operation);
};

// The touch gesture router on "CameraSystem": when the first touch lifts it
// decides whether it was a tap on the part that registered the press (handed
// back to that part), a tap on empty space (menus close, the selection goes) or
// a drag (left to the orbit camera). It also owns the double-tap window that
// parts read, and sets the orbit camera's pan speed from the zoom while two
// fingers are down.
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace bq {
template <class T>
class class_builder;
}
class cavitiman;

class touchman : public bq::component {
  BQ_COMPONENT(touchman)
 public:
  static void describe(bq::class_builder<touchman>& b);

  bool objectcanselect = true;
  bool uiBlockingforallmenu = false;
  bool objclickcalltoknow = false;
  bool allhidetap = false;
  bool dobletapzom = false;
  bq::ref<bq::scene_object> Gameo;
  bq::ref<bq::scene_object> slidemenu;
  bq::ref<bq::scene_object> layermenu;
  bq::ref<bq::scene_object> infoh;
  bq::ref<bq::scene_object> c;   // "Main Camera", found at start
  bq::ref<bq::scene_object> cp;  // "CameraSystem", found at start
  std::string objectname;
  std::string cut;

  // Opens the double-tap window for 0.5 seconds.
  void startdoublezoom();
  // Restores the parts of the cut view that is showing, if one is.
  void refresh();

  void start();
  void late_update();

 private:
  void resolve_release();
  void tap_on_empty_space();
  void reset_touch();
  void set_pan_speed();
  void hand_off();
  void release_cut_part(cavitiman& region);
  // The cut view named by cut while it shows; null otherwise.
  bq::scene_object* cut_view() const;
  void fade(bool show, int which) const;
  bq::routine Example();
};

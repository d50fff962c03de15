// The brain-view chooser: four views of the brain, each a pair of colour
// objects and a set of brain parts left out. Every view closes its panel and
// brings back the male body, whose brain the views show.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace bq {
template <class T>
class class_builder;
}

struct brain_view;

class Viewscene_Script : public bq::component {
  BQ_COMPONENT(Viewscene_Script)
 public:
  static void describe(bq::class_builder<Viewscene_Script>& b);

  bq::ref<bq::scene_object> Brain_color;           // views 1 and 3
  bq::ref<bq::scene_object> GameBrain_color;       // views 1 and 3
  bq::ref<bq::scene_object> paneleview;            // the brain view panel
  bq::ref<bq::scene_object> Brainmulty_color;      // views 2 and 4
  bq::ref<bq::scene_object> GameBrainmulty_color;  // views 2 and 4
  bq::ref<bq::scene_object> ii;                    // the button whose image turns white

  void lodescene1();
  void lodescene2();
  void lodescene3();
  void lodescene4();

 private:
  void show(const brain_view& view, const char* op);
};

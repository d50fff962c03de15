// The speech controller of the scroll scenes, on "Canvas": its icons and
// description label come from the content, and it starts with names armed.
#pragma once

#include "speech/speech_controller.h"

namespace bq {
template <class T>
class class_builder;
}

class tts_forscroll : public speech_controller {
  BQ_COMPONENT(tts_forscroll)
 public:
  static void describe(bq::class_builder<tts_forscroll>& b);

  bq::ref<bq::scene_object> Audioicon1;
  bq::ref<bq::scene_object> Audioiobj;
  bq::ref<bq::scene_object> contant;

  void start();
  void on_gui();
  // The name toggle.
  void play_objectname() { toggle_name(); }

 protected:
  bq::image* description_icon() const override;
  bq::image* name_icon() const override;
  bq::text_label* description_label() const override;
};

// The speech controller of the scenes whose exit panel switches speech off
// through it: the description and name toggles without touching the menus.
#pragma once

#include "speech/speech_controller.h"

namespace bq {
template <class T>
class class_builder;
}

class TTSDemoSceneManagerinfo : public speech_controller {
  BQ_COMPONENT(TTSDemoSceneManagerinfo)
 public:
  static void describe(bq::class_builder<TTSDemoSceneManagerinfo>& b);

  void start() { start_toggles_off(); }
  // The name toggle.
  void play_objectname() { toggle_name(); }
};

// The speech controller of the model scenes, on "Canvas": the description and
// name toggles, with the name toggle also closing the menus first.
#pragma once

#include "speech/speech_controller.h"

namespace bq {
template <class T>
class class_builder;
}

class TTSDemoSceneManager : public speech_controller {
  BQ_COMPONENT(TTSDemoSceneManager)
 public:
  static void describe(bq::class_builder<TTSDemoSceneManager>& b);

  void start() { start_toggles_off(); }
  // The name toggle.
  void play_objectname();
};

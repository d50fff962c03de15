/*
 * Fills the class's table from the shared toggle list, adding nothing of its own.
 */
#include "speech/TTSDemoSceneManagerinfo.h"

#include "speech/speech_toggle_fields.h"

void TTSDemoSceneManagerinfo::describe(bq::class_builder<TTSDemoSceneManagerinfo>& b) {
  describe_toggles(b);
}

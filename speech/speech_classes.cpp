/*
 * Registers the three speech controllers and the two icon components. Their base speech_controller
 * is left out, as it has no BQ_COMPONENT of its own.
 */
#include "speech/speech_classes.h"

#include "platform/content/reflection.h"
#include "speech/AudioInfo.h"
#include "speech/TTSDemoSceneManager.h"
#include "speech/TTSDemoSceneManagerinfo.h"
#include "speech/audio.h"
#include "speech/tts_forscroll.h"

void register_speech_classes(bq::class_registry& registry) {
  registry.add<TTSDemoSceneManager>();
  registry.add<TTSDemoSceneManagerinfo>();
  registry.add<tts_forscroll>();
  registry.add<audio>();
  registry.add<AudioInfo>();
}

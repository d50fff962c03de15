/*
 * Builds the desktop services and points the engine's service table at them. The engine gets plain
 * pointers while the holders keep ownership, so a holder has to stay alive and in place for as
 * long as the engine uses its service.
 */
#include "app/desktop_services.h"

#include "app/scene_files.h"
#include "platform/services/wav_audio_sink.h"

namespace bq {

void install_scene_loading(engine& e, const class_registry& classes,
                           const std::filesystem::path& content,
                           std::unique_ptr<async_scene_loader>& holder) {
  holder = std::make_unique<async_scene_loader>(e, classes, content, scene_search_dirs());
  e.services.scenes = holder.get();
}

void install_speech(engine& e, const std::string& wav_folder, std::unique_ptr<audio_sink> device,
                    speech_output& holder) {
  // The old speech holds a reference to the old sink, so it goes before the sink is replaced.
  holder.speech.reset();
  holder.sink =
      wav_folder.empty() ? std::move(device) : std::make_unique<wav_audio_sink>(wav_folder);
  holder.speech = std::make_unique<espeak_speech>(*holder.sink);
  e.services.speech = holder.speech.get();
}

desktop_services::desktop_services(engine& e, const class_registry& classes,
                                   const std::filesystem::path& content) {
  e.services.preferences = &preferences;
  e.services.files = &files;
  e.services.local_clock = &clock;
  e.services.urls = &urls;
  e.services.store_pages = &store_pages;
  install_scene_loading(e, classes, content, scenes);
}

}  // namespace bq

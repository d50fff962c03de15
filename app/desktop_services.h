// The services the viewer runs with on a desktop: preferences and files in the
// user's folders, links through the desktop opener, the real local clock,
// scenes loaded from the content folder in the background, and speech.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/async_scene_loader.h"
#include "platform/backends/desktop/disk_files.h"
#include "platform/backends/desktop/file_preferences.h"
#include "platform/backends/desktop/xdg_url_opener.h"
#include "platform/backends/espeak/espeak_speech.h"
#include "platform/engine.h"
#include "platform/services/audio_sink.h"
#include "platform/services/store_page_opener.h"
#include "platform/services/system_local_clock.h"

namespace bq {

// Scene loading from the content folder; the runner keeps every other service
// headless so scripts never touch the user's files or open a browser.
void install_scene_loading(engine& e, const class_registry& classes,
                           const std::filesystem::path& content,
                           std::unique_ptr<async_scene_loader>& holder);

// Speech on espeak-ng, the sink first so that it outlives the speech writing into it.
struct speech_output {
  std::unique_ptr<audio_sink> sink;
  std::unique_ptr<espeak_speech> speech;
};

// Speech into numbered WAV files in `wav_folder` when one is given, else into `device`.
void install_speech(engine& e, const std::string& wav_folder, std::unique_ptr<audio_sink> device,
                    speech_output& holder);

struct desktop_services {
  desktop_services(engine& e, const class_registry& classes, const std::filesystem::path& content);

  file_preferences preferences;
  disk_files files;
  system_local_clock clock;
  xdg_url_opener urls;
  web_store_page_opener store_pages{urls};
  std::unique_ptr<async_scene_loader> scenes;
  speech_output speech;
};

}  // namespace bq

// The services an engine starts with: nothing leaves the process. Preferences
// live in memory, speech, the object bridge, links, store pages, files and
// scene loads are recorded, the local clock is stopped and quitting asks the
// engine to quit.
#pragma once

#include "platform/engine_quit.h"
#include "platform/services/file_store.h"
#include "platform/services/local_clock.h"
#include "platform/services/memory_preferences.h"
#include "platform/services/recording_bridge.h"
#include "platform/services/recording_scene_loading.h"
#include "platform/services/recording_speech.h"
#include "platform/services/services.h"
#include "platform/services/store_page_opener.h"
#include "platform/services/url_opener.h"

namespace bq {

struct default_services {
  explicit default_services(engine& e) : quit(e) {}
  default_services(const default_services&) = delete;
  default_services& operator=(const default_services&) = delete;

  memory_preferences preferences;
  recording_speech speech;
  recording_bridge bridge;
  recording_url_opener urls;
  recording_store_page_opener store_pages;
  engine_quit quit;
  recording_files files;
  fixed_clock local_clock;
  recording_scene_loading scenes;

  // Pointers to each of the above.
  services table() {
    return {&preferences, &speech, &bridge,      &urls,  &store_pages,
            &quit,        &files,  &local_clock, &scenes};
  }
};

}  // namespace bq

// The platform services a component may call, each behind an interface:
// reached through component::engine().services. The engine fills every slot
// with a headless default (in memory or recording), so a component always
// finds one; the application, or a test, puts its own in their place.
//
// A backend supplies any of them on the system: today preferences, files and
// links from platform/backends/desktop, speech from platform/backends/espeak
// (its sound through an audio_sink, platform/backends/sdl), each set into its
// slot by the application before the scene starts and outliving the engine.
#pragma once

namespace bq {

class preferences;
class speech;
class object_bridge;
class url_opener;
class store_page_opener;
class application_quit;
class file_store;
class local_clock;
class scene_loading;

struct services {
  bq::preferences* preferences = nullptr;
  bq::speech* speech = nullptr;
  object_bridge* bridge = nullptr;
  url_opener* urls = nullptr;
  store_page_opener* store_pages = nullptr;
  application_quit* quit = nullptr;
  file_store* files = nullptr;
  bq::local_clock* local_clock = nullptr;
  scene_loading* scenes = nullptr;
};

}  // namespace bq

#include "app/desktop_services.h"

namespace bq {

void install_scene_loading(engine& e, const class_registry& classes,
                           const std::filesystem::path& content,
                           std::unique_ptr<async_scene_loader>& holder) {
  holder = std::make_unique<async_scene_loader>(e, classes, content);
  e.services.scenes = holder.get();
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

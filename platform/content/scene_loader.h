// Loads a scene file (JSON; the format is described in docs/content-format.md)
// into a new scene: objects, transforms, glTF meshes and hierarchies, materials,
// UI fonts and sprites, and component field values. Everything is checked and
// every problem reported; a scene with problems is still built as far as it can be.
// A scene file may include others: their objects take the place of the include
// entry and their tables join the scene's.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/content/reflection.h"
#include "platform/core/content_error.h"
#include "platform/scene/scene.h"

namespace bq {

struct load_result {
  std::unique_ptr<bq::scene> scene;  // never null
  std::vector<content_error> errors;
  bool ok() const { return errors.empty(); }
};

// Told the share of a load done so far as it rises by stages (read, parsed,
// each top-level object built, fields set), ending at 1.
using load_progress = std::function<void(float)>;

struct load_options {
  load_progress progress;
  // Where an included file that is not beside the file including it is
  // looked for, in order (the build's generated content).
  std::vector<std::filesystem::path> search_dirs;
};

load_result load_scene_file(const std::filesystem::path& file, const class_registry& classes,
                            const load_options& options = {});
load_result load_scene_file(const std::filesystem::path& file, const class_registry& classes,
                            const load_progress& progress);
// Loads scene text as if read from `file`: errors name it, and glTF paths and
// includes are relative to its folder.
load_result load_scene_text(std::string_view text, const std::filesystem::path& file,
                            const class_registry& classes, const load_options& options = {});

}  // namespace bq

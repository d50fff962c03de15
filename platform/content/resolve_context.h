// What reading a content value needs beyond the JSON itself: the scene whose
// objects references name, the component classes, the materials the scene
// files declare, the folder asset paths are relative to, and per-load stores in which
// asset readers keep what they have read, so that each asset file is read once
// per load.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/content_error.h"
#include "platform/render/material.h"

namespace bq {

class class_registry;
class scene;
class scene_object;

class resolve_context {
 public:
  resolve_context(bq::scene& target, std::filesystem::path base_dir);
  resolve_context(const resolve_context&) = delete;
  resolve_context& operator=(const resolve_context&) = delete;

  bq::scene& scene() const { return *scene_; }
  // The folder relative asset paths start from: that of the file the value
  // being read was written in, which changes as a load reads included files.
  const std::filesystem::path& base_dir() const { return base_dir_; }
  void set_base_dir(std::filesystem::path dir) { base_dir_ = std::move(dir); }
  // Where a relative asset path not found beside its file is looked for next.
  std::vector<std::filesystem::path> search_dirs;

  // Reads a reference to an object: a '/' path from a root, or a plain name for
  // the first object of that name in scene order, active or not. null and ""
  // are the empty reference (out is nullptr, no error). Returns "" or the error.
  std::string resolve_object(const nlohmann::json& value, scene_object*& out) const;

  // The component classes of the load, for values that name classes and
  // operations (button bindings); null when reading outside a load.
  const class_registry* classes() const { return classes_; }
  void set_classes(const class_registry* classes) { classes_ = classes; }

  void add_material(std::shared_ptr<material> m);
  std::shared_ptr<material> find_material(std::string_view name) const;

  // This load's store of type T, made on first use.
  template <class T>
  T& store() {
    auto& slot = stores_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  // Problems inside asset files found while reading values (a broken glTF);
  // they name the asset file, and the loader reports them with its own.
  void report(content_error e) { reports_.push_back(std::move(e)); }
  const std::vector<content_error>& reports() const { return reports_; }

 private:
  bq::scene* scene_;
  std::filesystem::path base_dir_;
  const class_registry* classes_ = nullptr;
  std::map<std::string, std::shared_ptr<material>, std::less<>> materials_;
  std::map<std::type_index, std::shared_ptr<void>> stores_;
  std::vector<content_error> reports_;
};

}  // namespace bq

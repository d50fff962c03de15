// GPU copies of shared assets (meshes, textures), keyed by the asset's address.
// The cache watches assets without owning them: prune() drops the copies of
// assets that no longer exist, and an address reused by a new asset gets a fresh
// copy. An asset that cannot be uploaded is remembered as such, not retried.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

namespace bq {

template <class Asset, class Resource>
class gl_resource_cache {
 public:
  // The copy of `asset`, made by make(const Asset&) -> unique_ptr<Resource> on first
  // sight; nullptr when it could not be made.
  template <class Make>
  Resource* get(const std::shared_ptr<const Asset>& asset, Make&& make) {
    auto& s = slots_[asset.get()];
    if (!same_owner(s.source, asset)) {
      s.source = asset;
      s.resource = make(*asset);
    }
    return s.resource.get();
  }

  void prune() {
    std::erase_if(slots_, [](const auto& kv) { return kv.second.source.expired(); });
  }
  std::size_t size() const { return slots_.size(); }

 private:
  struct slot {
    std::weak_ptr<const Asset> source;
    std::unique_ptr<Resource> resource;
  };
  static bool same_owner(const std::weak_ptr<const Asset>& a,
                         const std::shared_ptr<const Asset>& b) {
    return !a.expired() && !a.owner_before(b) && !b.owner_before(a);
  }

  std::unordered_map<const Asset*, slot> slots_;
};

}  // namespace bq

#include "platform/render/mesh_renderer.h"

#include <atomic>

namespace bq {

namespace {

// Relaxed is enough: a reader only needs to see a different number after a change made on
// its own thread, and the scene is not shared across threads.
std::atomic<uint64_t> slot_assignments{0};

}  // namespace

uint64_t mesh_slot::assignments() { return slot_assignments.load(std::memory_order_relaxed); }

void mesh_slot::changed() { slot_assignments.fetch_add(1, std::memory_order_relaxed); }

material* mesh_renderer::material() {
  if (!material_) return nullptr;
  if (!owned_) {
    material_ = std::make_shared<bq::material>(*material_);
    owned_ = true;
  }
  return material_.get();
}

}  // namespace bq

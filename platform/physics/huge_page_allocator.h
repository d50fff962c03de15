// An allocator for the big arrays of a BVH: a block of a few megabytes or more
// is placed on 2 MB boundaries and offered to the kernel for huge pages, so a
// ray walking a tree of tens of megabytes misses the TLB far less often.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace bq {

template <class T>
class huge_page_allocator {
 public:
  using value_type = T;
  static constexpr std::size_t huge_page = std::size_t{2} << 20;
  // Small blocks still start on a cache line, as the walks' nodes expect.
  static constexpr std::align_val_t small_align{alignof(T) < 64 ? 64 : alignof(T)};

  huge_page_allocator() = default;
  template <class U>
  huge_page_allocator(const huge_page_allocator<U>&) {}

  T* allocate(std::size_t n) {
    std::size_t bytes = n * sizeof(T);
    if (bytes < huge_page) {
      return static_cast<T*>(::operator new(bytes, small_align));
    }
    std::size_t rounded = (bytes + huge_page - 1) / huge_page * huge_page;
    void* p = std::aligned_alloc(huge_page, rounded);
    if (!p) throw std::bad_alloc();
    // Only a hint: without huge pages the block works the same, just slower.
    madvise(p, rounded, MADV_HUGEPAGE);
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t n) {
    if (n * sizeof(T) < huge_page)
      ::operator delete(p, small_align);
    else
      std::free(p);
  }
  template <class U>
  bool operator==(const huge_page_allocator<U>&) const {
    return true;
  }
};

}  // namespace bq

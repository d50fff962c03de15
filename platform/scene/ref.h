// Weak references to scene objects and components. A destroyed target reads as
// empty, so a component holding a reference never touches freed memory.
#pragma once

#include <memory>

namespace bq {

// Owned by everything a reference can point at; marks its owner dead when it goes.
class lifetime {
 public:
  lifetime() = default;
  lifetime(const lifetime&) = delete;
  lifetime& operator=(const lifetime&) = delete;
  ~lifetime() { *alive_ = false; }
  void end() { *alive_ = false; }
  bool alive() const { return *alive_; }
  const std::shared_ptr<bool>& token() const { return alive_; }

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <class T>
class ref {
 public:
  ref() = default;
  ref(std::nullptr_t) {}
  ref(T* p) : ptr_(p), alive_(p ? p->life().token() : nullptr) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> ref(const ref<U>& o) : ref(static_cast<T*>(o.get())) {}

  T* get() const { return ptr_ && *alive_ ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<bool> alive_;
};

}  // namespace bq

// Ref<T>: a non-owning reference to a scene object or component that can tell when its target died.
// Reading a dead target never touches freed memory: the pointer is null once the memory is gone,
// and IsAlive() is false as soon as the target is destroyed.
#pragma once

#include <memory>

namespace tb {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target)
      ptr_ = std::static_pointer_cast<T>(target->shared_from_this());
  }
  template <class U>
  Ref(const Ref<U>& other) : ptr_(other.Weak()) {}

  // The target if its memory is still held anywhere (it may be destroyed: see IsAlive).
  T* Get() const { return ptr_.lock().get(); }
  bool IsAlive() const {
    auto p = ptr_.lock();
    return p && p->IsAlive();
  }
  explicit operator bool() const { return IsAlive(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  const std::weak_ptr<T>& Weak() const { return ptr_; }

 private:
  std::weak_ptr<T> ptr_;
};

}  // namespace tb

// Ref<T>: a non-owning reference to a scene object or component that can tell when its target died.
// One rule for every way of reading it: a destroyed target reads as none. Get(), ->, the bool
// test and IsAlive() all agree, from the moment the target is destroyed (the end of the frame
// its Destroy was asked in), whether or not its memory is still held elsewhere.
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

  // The target while it is alive, else null.
  T* Get() const {
    auto p = ptr_.lock();
    return p && p->IsAlive() ? p.get() : nullptr;
  }
  bool IsAlive() const { return Get() != nullptr; }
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

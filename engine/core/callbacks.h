// Callbacks<Args...>: a callback list of authored targets plus listeners added and removed at run
// time by identity (owner plus member). Invocation walks a snapshot, so a listener that removes
// itself or another while the list runs is safe, and everyone listed when it began is called.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"

namespace tb {

namespace detail {
// Identity of a listener: the owner's address and the member function's bytes.
struct CallbackKey {
  const void* owner = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> member{};
  bool operator==(const CallbackKey& o) const {
    return owner == o.owner && std::memcmp(member.data(), o.member.data(), member.size()) == 0;
  }
  template <class T, class F>
  static CallbackKey Of(const T* owner, F fn) {
    static_assert(sizeof(F) <= sizeof(std::array<unsigned char, 2 * sizeof(void*)>));
    CallbackKey k;
    k.owner = owner;
    std::memcpy(k.member.data(), &fn, sizeof(F));
    return k;
  }
};
}  // namespace detail

template <class... Args>
class Callbacks {
 public:
  using Fn = std::function<void(Args...)>;

  // Authored targets: wired by content, never removed by listeners.
  template <class T>
  void AddAuthored(T* owner, void (T::*fn)(Args...)) {
    authored_.push_back(MakeEntry(owner, fn));
  }
  void AddAuthored(Fn fn) { authored_.push_back(Entry{{}, std::move(fn), {}, false}); }

  template <class T>
  void AddListener(T* owner, void (T::*fn)(Args...)) {
    listeners_.push_back(MakeEntry(owner, fn));
  }
  // A listener known by an identity of the caller's choosing.
  void AddListener(const void* id, Fn fn) {
    detail::CallbackKey k;
    k.owner = id;
    listeners_.push_back(Entry{k, std::move(fn), {}, false});
  }
  // Removes the last-added entry with that identity, like removing a delegate.
  template <class T>
  void RemoveListener(T* owner, void (T::*fn)(Args...)) {
    RemoveKey(detail::CallbackKey::Of(owner, fn));
  }
  void RemoveListener(const void* id) {
    detail::CallbackKey k;
    k.owner = id;
    RemoveKey(k);
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }
  size_t AuthoredCount() const { return authored_.size(); }
  bool Empty() const { return listeners_.empty() && authored_.empty(); }

  void Invoke(Args... args) const {
    if (authored_.empty() && listeners_.empty())
      return;
    std::vector<Entry> snapshot;
    snapshot.reserve(authored_.size() + listeners_.size());
    snapshot.insert(snapshot.end(), authored_.begin(), authored_.end());
    snapshot.insert(snapshot.end(), listeners_.begin(), listeners_.end());
    for (auto& e : snapshot) {
      if (e.guarded && e.guard.expired())
        continue;  // the owner's memory is gone
      e.fn(args...);
    }
  }

 private:
  struct Entry {
    detail::CallbackKey key;
    Fn fn;
    std::weak_ptr<const void> guard;
    bool guarded;
  };

  template <class T>
  static Entry MakeEntry(T* owner, void (T::*fn)(Args...)) {
    Entry e{detail::CallbackKey::Of(owner, fn),
            [owner, fn](Args... a) { (owner->*fn)(a...); },
            {},
            false};
    if constexpr (std::is_base_of_v<Component, T>) {
      auto w = owner->weak_from_this();
      if (!w.expired()) {
        e.guard = std::weak_ptr<const void>(w.lock());
        e.guarded = true;
      }
    }
    return e;
  }

  void RemoveKey(const detail::CallbackKey& k) {
    for (size_t i = listeners_.size(); i-- > 0;) {
      if (listeners_[i].key == k) {
        listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  std::vector<Entry> authored_;
  std::vector<Entry> listeners_;
};

}  // namespace tb

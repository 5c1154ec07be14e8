// SingletonBase<T>: a component class with one registered instance, reached through Instance().
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"

namespace tb {

namespace singleton_detail {
// Every class's slot-clearing function, so test fixtures can start from empty slots.
inline std::vector<void (*)()>& SlotResetters() {
  static std::vector<void (*)()> resetters;
  return resetters;
}
}  // namespace singleton_detail

// Test-only: empties the slot of every single-instance class used so far. The app never clears a
// slot; tests call this between fixture scenes so an instance from an earlier test is not seen.
inline void ResetAllSingletonSlotsForTests() {
  for (auto reset : singleton_detail::SlotResetters())
    reset();
}

template <class T>
class SingletonBase : public Component {
 public:
  // When set, the registered instance's object survives a change of scene.
  bool dontDestroyOnLoad = false;

  // The registered instance while it is alive, so a caller's null test is the whole test.
  // Once it is destroyed (a closed game's controller) the slot still holds it until the next
  // instance registers, and Instance() answers null meanwhile, never searching the scene; with
  // an empty slot, the first active T in the current scene (not stored), else null.
  static T* Instance() {
    if (const auto& slot = Slot())
      return slot->IsAlive() ? slot.get() : nullptr;
    Scene* scene = Scene::Current();
    return scene ? scene->FindFirstActive<T>() : nullptr;
  }
  // The same as Instance(); the older name, kept for code written before Instance() skipped a
  // destroyed instance.
  static T* LiveInstance() { return Instance(); }

  // Registration: the first live instance takes the slot, a duplicate removes its whole object.
  // Either way OnAwake runs once.
  void Awake() final {
    auto& slot = Slot();
    if (!slot || !slot->IsAlive()) {
      slot = std::static_pointer_cast<T>(shared_from_this());
      if (dontDestroyOnLoad && GetScene())
        GetScene()->DontDestroyOnLoad(GameObject());
    } else if (slot.get() != this && GetScene()) {
      GetScene()->Destroy(GameObject());
    }
    OnAwake();
  }

  // Creation-time set-up of the concrete class.
  virtual void OnAwake() {}

  // Test-only: empties this class's slot.
  static void ResetSlotForTests() { Slot().reset(); }

 private:
  // The slot keeps the instance's memory, so a destroyed instance is never freed under a caller
  // that still holds it.
  static std::shared_ptr<T>& Slot() {
    static std::shared_ptr<T> slot;
    static const bool registered = [] {
      singleton_detail::SlotResetters().push_back(&SingletonBase::ResetSlotForTests);
      return true;
    }();
    (void)registered;
    return slot;
  }
};

}  // namespace tb

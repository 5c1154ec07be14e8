// Component: behaviour attached to a scene object, with the lifecycle calls the scene drives.
#pragma once

#include <memory>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component_type.h"
#include "engine/core/routine.h"

namespace tb {

class SceneObject;
class Scene;
class Transform;
class Collider2D;

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  // Lifecycle, in the order the scene calls them (see scene.h for the frame order).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

  // Visible state for the automation dump (text, colour, fill...): members added to `out`.
  virtual const char* TypeName() const { return "Component"; }
  virtual void DescribeState(nlohmann::ordered_json& /*out*/) const {}

  bool Enabled() const { return enabled_; }
  // Disabling stops the per-frame calls, never the component's routines.
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // False once the component's object has been destroyed; the memory stays valid while referenced.
  bool IsAlive() const { return alive_; }
  SceneObject* GameObject() const { return object_; }  // null once the object's memory is gone
  Transform& GetTransform() const;
  Scene* GetScene() const;

  template <class T>
  T* GetComponent() const;

  // Runs the routine at once up to its first wait; it then belongs to this component and ends
  // when the component's object is destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

 private:
  friend class SceneObject;
  friend class Scene;
  template <class T, class C>
  friend T* ComponentCast(C* c);
  friend void component_detail::SetExactType(Component& c, const void* key);
  const void* exactType_ = nullptr;  // the class AddComponent made; null for one made elsewhere
  // Set when attached; cleared when the object's memory goes, so a component kept past its
  // object (a dead singleton instance) reads a null object instead of freed memory.
  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool alive_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and no OnDisable since
  bool started_ = false;
  bool startQueued_ = false;
};

inline void component_detail::SetExactType(Component& c, const void* key) {
  c.exactType_ = key;
}

// `c` as a T, or null. A final class (the UI and render components every frame's walks look
// for) is matched by the class AddComponent recorded, a pointer compare; any other by
// dynamic_cast, which walks the class tree and compares type names.
template <class T, class C>
T* ComponentCast(C* c) {
  static_assert(std::is_base_of_v<Component, std::remove_cv_t<C>>);
  using Plain = std::remove_cv_t<T>;
  if constexpr (std::is_final_v<Plain>) {
    if (c && c->exactType_)
      return c->exactType_ == component_detail::TypeKey<Plain>() ? static_cast<T*>(c) : nullptr;
  }
  return dynamic_cast<T*>(c);
}

}  // namespace tb

#include "engine/core/scene_object.h"

namespace tb {
template <class T>
T* Component::GetComponent() const {
  return object_ ? object_->template GetComponent<T>() : nullptr;
}
}  // namespace tb

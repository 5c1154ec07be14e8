// Component: behaviour attached to a scene object, with the lifecycle calls the scene drives.
#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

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

}  // namespace tb

#include "engine/core/scene_object.h"

namespace tb {
template <class T>
T* Component::GetComponent() const {
  return object_ ? object_->template GetComponent<T>() : nullptr;
}
}  // namespace tb

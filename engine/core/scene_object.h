// SceneObject: a node of the scene tree with a name, tag, layer, active flag, transform,
// ordered children and components. Parents own children; objects own their components.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/transform.h"

namespace tb {

class Component;
class Scene;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
 public:
  // A detached object: no lifecycle calls run until it is added to a scene.
  static std::shared_ptr<SceneObject> Create(std::string name);
  explicit SceneObject(std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  // Path from the root, names joined by '/'.
  std::string Path() const;

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  bool IsAlive() const { return alive_; }
  Scene* GetScene() const { return scene_; }
  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  SceneObject* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  SceneObject* Child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
  }
  const std::vector<std::shared_ptr<SceneObject>>& Children() const { return children_; }
  // Builds a new child (for templates); inside a scene it gets its lifecycle calls at once.
  SceneObject* CreateChild(std::string name);
  // Moves this object under a new parent (nullptr: a scene root), keeping its world placement
  // when asked.
  void SetParent(SceneObject* parent, bool keepWorldPosition = true);
  // Attaches a detached object as the last child.
  SceneObject* AddChild(std::shared_ptr<SceneObject> child);
  // First descendant (depth first) whose name matches.
  SceneObject* FindChild(const std::string& name) const;

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_shared<T>(std::forward<A>(args)...);
    T* raw = c.get();
    component_detail::SetExactType(*raw, component_detail::TypeKey<T>());
    AttachComponent(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()))
        return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const {  // this object first, then depth first
    if (auto* t = GetComponent<T>())
      return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>())
        return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()))
        out.push_back(t);
    for (auto& ch : children_)
      ch->GetComponentsInChildren<T>(out);
  }
  const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Scene;
  void AttachComponent(std::shared_ptr<Component> c);
  void SetSceneRecursive(Scene* scene);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool alive_ = true;
  bool destroyQueued_ = false;
  bool dontDestroyOnLoad_ = false;
  Scene* scene_ = nullptr;
  SceneObject* parent_ = nullptr;
  Transform transform_{this};
  std::vector<std::shared_ptr<SceneObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace tb

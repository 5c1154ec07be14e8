// Scene object tree: activation, parenting and component attachment.
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace tb {

// Builds and rearranges the object tree, and tells the scene when an object's effective active
// state changes. While an object is detached, linking children or components only edits lists.
// Once it is in a scene, AddChild goes through Scene::Add and AttachComponent reports to the
// scene. A parent's list holds children by shared_ptr while parent_ is a raw back pointer, so both
// sides must change together.
std::shared_ptr<SceneObject> SceneObject::Create(std::string name) {
  return std::make_shared<SceneObject>(std::move(name));
}

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

// Children and components may outlive this object through other shared_ptr holders, so their raw
// back pointers are cleared rather than left dangling.
SceneObject::~SceneObject() {
  for (auto& c : components_)
    c->object_ = nullptr;
  for (auto& ch : children_)
    ch->parent_ = nullptr;
}

std::string SceneObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_)
      return false;
  return true;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active)
    return;
  // The scene hears only of effective changes: switching on an object under an inactive parent
  // gives false before and after, so no callback runs.
  bool was = ActiveInHierarchy();
  activeSelf_ = active;
  bool now = ActiveInHierarchy();
  if (scene_ && alive_ && was != now)
    scene_->OnActivationChanged(*this, now);
}

SceneObject* SceneObject::CreateChild(std::string name) {
  return AddChild(Create(std::move(name)));
}

SceneObject* SceneObject::AddChild(std::shared_ptr<SceneObject> child) {
  SceneObject* raw = child.get();
  if (scene_)
    return scene_->Add(std::move(child), this);
  raw->parent_ = this;
  children_.push_back(std::move(child));
  return raw;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
  if (parent == parent_ || parent == this)
    return;
  // A loop in the tree, or a live object under a dead one (whose memory is about to go), would
  // break every later walk: refused.
  for (const SceneObject* p = parent; p; p = p->parent_) {
    if (p == this) {
      Log::Error("cannot move \"" + Path() + "\" under its own descendant \"" + parent->Path() +
                 "\"");
      return;
    }
  }
  if (!alive_)
    return;  // destroyed: out of the tree for good
  if (parent && !parent->alive_) {
    Log::Error("cannot move \"" + Path() + "\" under the destroyed \"" + parent->Name() + "\"");
    return;
  }
  if (!scene_ && parent && parent->scene_) {
    // A detached object joining a scene gets its lifecycle calls like any added object.
    std::shared_ptr<SceneObject> self = shared_from_this();
    // World placement is read before unlinking, because it is computed through the old parent
    // chain.
    Vec3 pos = transform_.Position();
    Vec3 euler = transform_.EulerAngles();
    if (parent_) {
      auto& sib = parent_->children_;
      sib.erase(std::remove(sib.begin(), sib.end(), self), sib.end());
      parent_ = nullptr;
    }
    parent_ = parent;  // for the world placement below; Add attaches it for real
    if (keepWorldPosition) {
      transform_.SetPosition(pos);
      transform_.SetEulerAngles(euler);
    }
    parent_ = nullptr;
    parent->scene_->Add(self, parent);
    return;
  }
  // Read before relinking for the same reason. With no rotation or scaling, local x 5 under a
  // parent at 10 is world 15; under a new parent at 4, SetPosition stores local 11.
  Vec3 pos = transform_.Position();
  Vec3 euler = transform_.EulerAngles();
  bool wasActive = ActiveInHierarchy();
  // Keeps the object alive while erase drops what may be its last owning pointer.
  std::shared_ptr<SceneObject> self = shared_from_this();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), self), sib.end());
  } else if (scene_) {
    auto& roots = scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), self), roots.end());
  }
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(self);
  } else if (scene_) {
    scene_->roots_.push_back(self);
  }
  if (keepWorldPosition) {
    transform_.SetPosition(pos);
    transform_.SetEulerAngles(euler);
  }
  // A move can change the effective state while activeSelf_ stays the same, for instance from an
  // active parent to an inactive one.
  bool nowActive = ActiveInHierarchy();
  if (scene_ && alive_ && wasActive != nowActive)
    scene_->OnActivationChanged(*this, nowActive);
}

// Each child's subtree is searched before its next sibling, so a deep match under the first child
// wins over a direct child later in the list.
SceneObject* SceneObject::FindChild(const std::string& name) const {
  for (auto& ch : children_) {
    if (ch->name_ == name)
      return ch.get();
    if (SceneObject* f = ch->FindChild(name))
      return f;
  }
  return nullptr;
}

void SceneObject::AttachComponent(std::shared_ptr<Component> c) {
  c->object_ = this;
  if (!alive_)
    c->alive_ = false;  // a destroyed object's new component is dead from the start
  // The reference is taken before the move empties c, and the component is listed before the scene
  // is told of it.
  Component& ref = *c;
  components_.push_back(std::move(c));
  if (scene_ && alive_)
    scene_->OnComponentAdded(*this, ref);
}

void SceneObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& ch : children_)
    ch->SetSceneRecursive(scene);
}

}  // namespace tb

// The frame loop and the lifecycle walks of the scene.
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/prefs.h"

namespace tb {

namespace {
Scene* gCurrent = nullptr;
}

Scene::Scene() : previousCurrent_(gCurrent) { gCurrent = this; }

Scene::~Scene() {
  Scene* outer = gCurrent;
  gCurrent = this;
  DestroyAll();
  routines_.StopAll();
  gCurrent = outer == this ? previousCurrent_ : outer;
}

Scene* Scene::Current() { return gCurrent; }

SceneObject* Scene::Add(std::shared_ptr<SceneObject> object, SceneObject* parent) {
  if (!object) return nullptr;
  SceneObject* raw = object.get();
  if (parent) {
    object->parent_ = parent;
    parent->children_.push_back(std::move(object));
  } else {
    object->parent_ = nullptr;
    roots_.push_back(std::move(object));
  }
  raw->SetSceneRecursive(this);
  if (raw->ActiveInHierarchy() && (!parent || parent->IsAlive())) OnActivationChanged(*raw, true);
  return raw;
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
  return Add(SceneObject::Create(std::move(name)), parent);
}

void Scene::RegisterTemplate(const std::string& name, TemplateBuilder builder) {
  templates_[name] = std::move(builder);
}

SceneObject* Scene::Instantiate(const std::string& name, SceneObject* parent) {
  auto it = templates_.find(name);
  if (it == templates_.end()) {
    Log::Error("no object template named \"" + name + "\"");
    return nullptr;
  }
  std::shared_ptr<SceneObject> built = it->second(*this);
  if (!built) {
    Log::Error("object template \"" + name + "\" built nothing");
    return nullptr;
  }
  return Add(std::move(built), parent);
}

void Scene::Destroy(SceneObject* object) {
  if (!object || !object->alive_ || object->destroyQueued_) return;
  object->destroyQueued_ = true;
  pendingDestroy_.push_back(object->shared_from_this());
}

void Scene::DontDestroyOnLoad(SceneObject* object) {
  if (object) object->dontDestroyOnLoad_ = true;
}

void Scene::RemoveSystem(SceneSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

static bool PathEndsWith(const SceneObject& o, const std::string& suffix) {
  if (o.Name() == suffix) return true;
  if (suffix.find('/') == std::string::npos) return false;
  std::string path = o.Path();
  return path.size() >= suffix.size() &&
         path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0 &&
         (path.size() == suffix.size() || path[path.size() - suffix.size() - 1] == '/');
}

static SceneObject* FindIn(SceneObject& o, const std::string& s, bool activeOnly) {
  if (!o.IsAlive() || (activeOnly && !o.ActiveSelf())) return nullptr;
  if (PathEndsWith(o, s)) return &o;
  for (auto& ch : o.Children())
    if (SceneObject* f = FindIn(*ch, s, activeOnly)) return f;
  return nullptr;
}

SceneObject* Scene::Find(const std::string& nameOrPathSuffix, bool activeOnly) const {
  for (auto& r : roots_)
    if (SceneObject* f = FindIn(*r, nameOrPathSuffix, activeOnly)) return f;
  return nullptr;
}

// ---- lifecycle -------------------------------------------------------------------------------

void Scene::Activate(Component& c) {
  if (!c.alive_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  if (c.alive_ && c.enabled_ && !c.enabledCalled_ && c.object_ && c.object_->ActiveInHierarchy()) {
    c.enabledCalled_ = true;
    c.OnEnable();
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      pendingStart_.push_back(c.weak_from_this());
    }
  }
}

void Scene::Deactivate(Component& c) {
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisable();
  }
}

void Scene::OnActivationChanged(SceneObject& object, bool nowActive) {
  // Parents before children, components in order. Lists are copied: a callback may add or
  // remove objects and components while the walk runs.
  std::shared_ptr<SceneObject> keep = object.shared_from_this();
  if (nowActive && !object.ActiveInHierarchy()) return;
  auto components = object.components_;
  for (auto& c : components) {
    if (!object.alive_) return;
    if (nowActive) {
      if (object.ActiveInHierarchy()) Activate(*c);
    } else {
      Deactivate(*c);
    }
  }
  auto children = object.children_;
  for (auto& ch : children) {
    if (!ch->activeSelf_ || ch->parent_ != &object) continue;  // inactive children stay as they are
    OnActivationChanged(*ch, nowActive);
  }
}

void Scene::OnComponentAdded(SceneObject& object, Component& c) {
  if (object.ActiveInHierarchy()) Activate(c);
}

void Scene::OnComponentEnabledChanged(Component& c) {
  if (!c.object_ || !c.object_->ActiveInHierarchy()) return;
  if (c.enabled_)
    Activate(c);
  else
    Deactivate(c);
}

// ---- the frame -------------------------------------------------------------------------------

void Scene::CollectActive(SceneObject& o) {
  if (!o.activeSelf_ || !o.alive_) return;
  for (auto& c : o.components_) walk_.push_back(c.get());
  for (auto& ch : o.children_) CollectActive(*ch);
}

void Scene::RunFixedStep() {
  walk_.clear();
  for (auto& r : roots_) CollectActive(*r);
  for (Component* c : walk_)
    if (c->alive_ && c->started_ && c->IsActiveAndEnabled()) c->FixedUpdate();
  walk_.clear();
  // By index: a hook may add a system (one made on first use).
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(*this, Clock::kFixedStep);
}

void Scene::RunStarts() {
  startBatch_.swap(pendingStart_);
  for (auto& w : startBatch_) {
    auto c = w.lock();
    if (!c) continue;
    c->startQueued_ = false;
    if (c->started_ || !c->alive_ || !c->IsActiveAndEnabled()) continue;  // queued again on enable
    c->started_ = true;
    c->Start();
  }
  startBatch_.clear();
}

void Scene::RunUpdates() {
  walk_.clear();
  for (auto& r : roots_) CollectActive(*r);
  // Memory of everything walked stays valid: destruction waits for the frame's end.
  for (Component* c : walk_)
    if (c->alive_ && c->started_ && c->IsActiveAndEnabled()) c->Update();
  walk_.clear();
}

void Scene::Frame(double realSeconds) {
  Scene* outer = gCurrent;
  gCurrent = this;
  inFrame_ = true;

  clock_.Advance(realSeconds);
  routines_.BeginFrame(clock_.Frame(), clock_.GameTime(), clock_.RealTime());

  double& acc = clock_.FixedAccumulator();
  clock_.SetInFixedStep(true);
  while (acc >= Clock::kFixedStep - 1e-9) {
    acc -= Clock::kFixedStep;
    RunFixedStep();
  }
  clock_.SetInFixedStep(false);

  input_.BeginFrame();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterInput(*this);
  RunStarts();
  RunUpdates();
  routines_.ResumeFrameWaits();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateUpdate(*this);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render(*this);
  routines_.ResumeEndOfFrame();
  DestroyPending();
  if (prefs_) prefs_->Flush();

  inFrame_ = false;
  gCurrent = outer ? outer : this;
}

// ---- destruction -----------------------------------------------------------------------------

static void CollectSubtree(SceneObject& o, std::vector<SceneObject*>& out) {
  out.push_back(&o);
  for (auto& ch : o.Children()) CollectSubtree(*ch, out);
}

void Scene::DestroyNow(SceneObject& o) {
  if (!o.alive_) return;
  std::shared_ptr<SceneObject> keep = o.shared_from_this();
  std::vector<SceneObject*> subtree;
  CollectSubtree(o, subtree);
  for (SceneObject* s : subtree) {
    auto comps = s->components_;
    for (auto& c : comps) Deactivate(*c);
  }
  for (SceneObject* s : subtree) {
    auto comps = s->components_;
    for (auto& c : comps) {
      if (c->awoken_) c->OnDestroy();
      routines_.StopAllOf(c.get());
      c->alive_ = false;
    }
    s->alive_ = false;
  }
  // Detach from the tree; memory goes with the last reference.
  if (SceneObject* p = o.parent_) {
    auto& sib = p->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), keep), sib.end());
    o.parent_ = nullptr;
  } else {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), keep), roots_.end());
  }
}

void Scene::DestroyPending() {
  // OnDestroy may destroy more: run until nothing is left (each object goes once).
  while (!pendingDestroy_.empty()) {
    auto batch = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& o : batch) DestroyNow(*o);
  }
}

void Scene::DestroyAll() {
  DestroyPending();
  while (!roots_.empty()) {
    auto root = roots_.back();
    DestroyNow(*root);
    DestroyPending();
  }
}

}  // namespace tb

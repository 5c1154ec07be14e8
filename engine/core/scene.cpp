// The frame loop and the lifecycle walks of the scene.
#include "engine/core/scene.h"

#include <algorithm>
#include <mutex>

#include "engine/core/data_asset.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"

namespace tb {

namespace {
// The scene whose frame runs, kept per thread: a scene a worker makes and runs for itself (a
// maze's physics tried out for a hint) never becomes the main thread's. A thread with no scene
// of its own (the content reader) sees the oldest live scene, the app's.
thread_local Scene* gCurrent = nullptr;
// Every live scene, oldest first: scenes need not die in the reverse order of their making (a new
// scene made before the old one is let go), and Current() must never name a dead one.
std::vector<Scene*>& LiveScenes() {
  static std::vector<Scene*> live;
  return live;
}
std::mutex& LiveScenesMutex() {
  static std::mutex m;
  return m;
}
}  // namespace

Scene::Scene() : previousCurrent_(gCurrent) {
  gCurrent = this;
  std::lock_guard<std::mutex> lock(LiveScenesMutex());
  LiveScenes().push_back(this);
}

Scene::~Scene() {
  Scene* outer = gCurrent;
  gCurrent = this;
  // A system added from outside may already be gone (declared after the scene, it is destroyed
  // first); only the scene's own systems are still there while the objects are taken down.
  systems_.clear();
  for (const auto& owned : ownedSystems_)
    systems_.push_back(owned.get());
  DestroyAll();
  routines_.StopAll();
  std::lock_guard<std::mutex> lock(LiveScenesMutex());
  auto& live = LiveScenes();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  for (Scene* s : live)
    if (s->previousCurrent_ == this)
      s->previousCurrent_ = previousCurrent_;
  gCurrent = outer == this ? previousCurrent_ : outer;
  if (gCurrent && std::find(live.begin(), live.end(), gCurrent) == live.end())
    gCurrent = live.empty() ? nullptr : live.back();
}

Scene* Scene::Current() {
  if (gCurrent)
    return gCurrent;
  std::lock_guard<std::mutex> lock(LiveScenesMutex());
  return LiveScenes().empty() ? nullptr : LiveScenes().front();
}

static void CollectSubtree(SceneObject& o, std::vector<std::shared_ptr<SceneObject>>& out) {
  out.push_back(o.shared_from_this());
  for (auto& ch : o.Children())
    CollectSubtree(*ch, out);
}

SceneObject* Scene::Add(std::shared_ptr<SceneObject> object, SceneObject* parent) {
  if (!object)
    return nullptr;
  SceneObject* raw = object.get();
  if (parent) {
    object->parent_ = parent;
    parent->children_.push_back(std::move(object));
  } else {
    object->parent_ = nullptr;
    roots_.push_back(std::move(object));
  }
  raw->SetSceneRecursive(this);
  if (parent && !parent->IsAlive()) {
    // Nothing lives under a dead object: it goes with the parent's memory, so it never wakes.
    std::vector<std::shared_ptr<SceneObject>> subtree;
    CollectSubtree(*raw, subtree);
    for (auto& s : subtree) {
      for (auto& c : s->components_)
        c->alive_ = false;
      s->alive_ = false;
    }
    return raw;
  }
  if (raw->ActiveInHierarchy())
    OnActivationChanged(*raw, true);
  return raw;
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
  return Add(SceneObject::Create(std::move(name)), parent);
}

void Scene::RegisterTemplate(const std::string& name, TemplateBuilder builder) {
  templates_[name] = std::move(builder);
  ++templatesChanged_;
}

void Scene::RegisterLater(std::vector<std::string> names,
                          std::function<void(Scene&)> registration) {
  waiting_.push_back({std::move(names), std::move(registration)});
}

namespace {

// Taken off the list before it runs, so a registration that asks about its own names does not
// run again. Content it cannot read is its own to report; anything it throws is logged here.
void RunRegistration(Scene& scene, std::function<void(Scene&)> registration) {
  std::string error;
  if (!TryLoad([&] { registration(scene); }, &error))
    Log::Error("registering templates: " + error);
}

}  // namespace

bool Scene::RegisterNextWaiting() {
  if (waiting_.empty())
    return false;
  std::function<void(Scene&)> registration = std::move(waiting_.front().registration);
  waiting_.erase(waiting_.begin());
  RunRegistration(*this, std::move(registration));
  ++templatesChanged_;
  return true;
}

bool Scene::HasTemplate(const std::string& name) const {
  for (size_t i = 0; i < waiting_.size(); ++i) {
    const std::vector<std::string>& names = waiting_[i].names;
    if (std::find(names.begin(), names.end(), name) == names.end())
      continue;
    std::function<void(Scene&)> registration = std::move(waiting_[i].registration);
    waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
    // The scene answers as if this had run at the start: running it now changes no answer
    // given before, so a question may do it.
    auto& self = const_cast<Scene&>(*this);
    RunRegistration(self, std::move(registration));
    ++self.templatesChanged_;
    break;
  }
  return templates_.count(name) != 0;
}

bool Scene::MayHaveTemplate(const std::string& name) const {
  if (templates_.count(name) != 0)
    return true;
  for (const WaitingRegistration& w : waiting_)
    if (std::find(w.names.begin(), w.names.end(), name) != w.names.end())
      return true;
  return false;
}

SceneObject* Scene::Instantiate(const std::string& name, SceneObject* parent) {
  HasTemplate(name);  // a registration waiting for it runs now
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
  if (!object || !object->alive_ || object->destroyQueued_)
    return;
  object->destroyQueued_ = true;
  pendingDestroy_.push_back(object->shared_from_this());
}

void Scene::DontDestroyOnLoad(SceneObject* object) {
  if (object)
    object->dontDestroyOnLoad_ = true;
}

void Scene::RemoveSystem(SceneSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

static bool PathEndsWith(const SceneObject& o, const std::string& suffix) {
  if (o.Name() == suffix)
    return true;
  if (suffix.find('/') == std::string::npos)
    return false;
  std::string path = o.Path();
  return path.size() >= suffix.size() &&
         path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0 &&
         (path.size() == suffix.size() || path[path.size() - suffix.size() - 1] == '/');
}

static SceneObject* FindIn(SceneObject& o, const std::string& s, bool activeOnly) {
  if (!o.IsAlive() || (activeOnly && !o.ActiveSelf()))
    return nullptr;
  if (PathEndsWith(o, s))
    return &o;
  for (auto& ch : o.Children())
    if (SceneObject* f = FindIn(*ch, s, activeOnly))
      return f;
  return nullptr;
}

SceneObject* Scene::Find(const std::string& nameOrPathSuffix, bool activeOnly) const {
  for (auto& r : roots_)
    if (SceneObject* f = FindIn(*r, nameOrPathSuffix, activeOnly))
      return f;
  return nullptr;
}

// ---- lifecycle -------------------------------------------------------------------------------

void Scene::Activate(Component& c) {
  if (!c.alive_)
    return;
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
  // A callback may also flip the object back: the walk then stops, the nested one having done
  // the rest.
  if (nowActive != object.ActiveInHierarchy())
    return;
  auto components = object.components_;
  for (auto& c : components) {
    if (!object.alive_ || nowActive != object.ActiveInHierarchy())
      return;
    if (nowActive)
      Activate(*c);
    else
      Deactivate(*c);
  }
  // A child moved elsewhere by a callback is still walked: it may not have woken yet, and the
  // walk is a no-op where its state already matches.
  auto children = object.children_;
  for (auto& ch : children) {
    if (!ch->activeSelf_ || !ch->alive_)
      continue;  // inactive children stay as they are
    OnActivationChanged(*ch, nowActive);
  }
}

void Scene::OnComponentAdded(SceneObject& object, Component& c) {
  if (object.ActiveInHierarchy())
    Activate(c);
}

void Scene::OnComponentEnabledChanged(Component& c) {
  if (!c.object_ || !c.object_->ActiveInHierarchy())
    return;
  if (c.enabled_)
    Activate(c);
  else
    Deactivate(c);
}

// ---- the frame -------------------------------------------------------------------------------

void Scene::CollectActive(SceneObject& o) {
  if (!o.activeSelf_ || !o.alive_)
    return;
  for (auto& c : o.components_)
    walk_.push_back(c.get());
  for (auto& ch : o.children_)
    CollectActive(*ch);
}

void Scene::RunFixedStep() {
  for (size_t i = 0; i < systems_.size(); ++i)
    systems_[i]->BeforeFixedStep(*this);
  walk_.clear();
  for (auto& r : roots_)
    CollectActive(*r);
  for (Component* c : walk_)
    if (c->alive_ && c->started_ && c->IsActiveAndEnabled())
      c->FixedUpdate();
  walk_.clear();
  // By index: a hook may add a system (one made on first use).
  for (size_t i = 0; i < systems_.size(); ++i)
    systems_[i]->FixedStep(*this, Clock::kFixedStep);
  for (size_t i = 0; i < systems_.size(); ++i)
    systems_[i]->AfterFixedStep(*this);
}

void Scene::RunStarts() {
  startBatch_.swap(pendingStart_);
  for (auto& w : startBatch_) {
    auto c = w.lock();
    if (!c)
      continue;
    c->startQueued_ = false;
    if (c->started_ || !c->alive_ || !c->IsActiveAndEnabled())
      continue;  // queued again on enable
    c->started_ = true;
    c->Start();
  }
  startBatch_.clear();
}

void Scene::RunUpdates() {
  walk_.clear();
  for (auto& r : roots_)
    CollectActive(*r);
  // Memory of everything walked stays valid: destruction waits for the frame's end.
  for (Component* c : walk_)
    if (c->alive_ && c->started_ && c->IsActiveAndEnabled())
      c->Update();
  walk_.clear();
}

void Scene::Frame(double realSeconds) {
  Scene* outer = gCurrent;
  gCurrent = this;
  inFrame_ = true;

  for (size_t i = 0; i < systems_.size(); ++i)
    systems_[i]->BeforeFrame(*this);
  clock_.Advance(realSeconds);
  routines_.BeginFrame(clock_.Frame(), clock_.GameTime(), clock_.RealTime());

  double& acc = clock_.FixedAccumulator();
  clock_.SetInFixedStep(true);
  while (acc >= Clock::kFixedStep - 1e-9) {
    acc -= Clock::kFixedStep;
    clock_.SetFixedStepsLeft(1 + static_cast<int>((acc + 1e-9) / Clock::kFixedStep));
    RunFixedStep();
  }
  clock_.SetFixedStepsLeft(1);
  clock_.SetInFixedStep(false);

  input_.BeginFrame();
  for (size_t i = 0; i < systems_.size(); ++i)
    systems_[i]->AfterInput(*this);
  RunStarts();
  RunUpdates();
  routines_.ResumeFrameWaits();
  for (size_t i = 0; i < systems_.size(); ++i)
    systems_[i]->LateUpdate(*this);
  for (size_t i = 0; i < systems_.size(); ++i)
    systems_[i]->Render(*this);
  routines_.ResumeEndOfFrame();
  DestroyPending();
  if (prefs_ && !prefsFlushHeld_)
    prefs_->Flush();

  inFrame_ = false;
  gCurrent = outer ? outer : this;
}

// ---- destruction -----------------------------------------------------------------------------

void Scene::DestroyNow(SceneObject& o) {
  if (!o.alive_)
    return;
  std::shared_ptr<SceneObject> keep = o.shared_from_this();
  std::vector<std::shared_ptr<SceneObject>> subtree;
  std::vector<std::shared_ptr<Component>> dying;
  // OnDisable and OnDestroy may add children or components to the dying subtree: a second pass
  // takes those down too, routines and all, so nothing outlives the memory it runs on. Once the
  // objects are marked dead, whatever is added under them is dead from the start.
  for (;;) {
    subtree.clear();
    CollectSubtree(o, subtree);
    dying.clear();
    for (auto& s : subtree)
      for (auto& c : s->components_)
        if (c->alive_)
          dying.push_back(c);
    for (auto& c : dying)
      Deactivate(*c);
    for (auto& c : dying) {
      if (!c->alive_)
        continue;
      Deactivate(*c);  // woken by another's OnDisable or OnDestroy: still disabled first
      if (c->awoken_)
        c->OnDestroy();
      routines_.StopAllOf(c.get());
      c->alive_ = false;
    }
    for (auto& s : subtree)
      s->alive_ = false;
    if (dying.empty())
      break;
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
    for (auto& o : batch)
      DestroyNow(*o);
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

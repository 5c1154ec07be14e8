// Scene: the running tree of objects, its templates, clock, input, routines and frame loop.
//
// Frame order (fixed): systems' frame-start hook -> time advance -> physics steps (each: systems'
// before-step hook, FixedUpdate, systems' fixed step with trigger callbacks, systems' after-step
// hook) -> input snapshot (then UI pointer events) -> pending Starts -> Update -> routines waiting
// for the next frame or for elapsed time -> systems' late step and render -> end-of-frame routines
// -> deferred destruction -> preferences flush (unless held, see HoldPrefsFlush).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/input.h"
#include "engine/core/ref.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace tb {

class Prefs;
class Scene;

// A subsystem driven by the frame loop (physics world, UI, renderer, audio).
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // At the frame's start, before the clock advances: a system that holds game time for what
  // this frame brings (a screen that changed shape since the last one) holds it here, so not
  // even this frame's time moves.
  virtual void BeforeFrame(Scene&) {}
  virtual void BeforeFixedStep(Scene&) {}  // at the start of a physics step, before FixedUpdate
  virtual void FixedStep(Scene&, float /*step*/) {}
  virtual void AfterFixedStep(Scene&) {}  // once every system has taken the step
  virtual void AfterInput(Scene&) {}      // right after this frame's input snapshot (UI clicks)
  virtual void LateUpdate(Scene&) {}      // after Update and routines, before rendering
  virtual void Render(Scene&) {}
};

using TemplateBuilder = std::function<std::shared_ptr<SceneObject>(Scene&)>;

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene whose frame runs now, else the newest live scene.
  static Scene* Current();

  // Adds a detached object (with its subtree) under parent, or as a root; then Awake and
  // OnEnable run for every active component of it, parents before children.
  SceneObject* Add(std::shared_ptr<SceneObject> object, SceneObject* parent = nullptr);
  // Shortcut: a new empty object added at once.
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);

  void RegisterTemplate(const std::string& name, TemplateBuilder builder);
  // A registration left for later: `registration` registers those of `names` it can, reading
  // what they need (a game's level files). It runs the first time one of the names is asked
  // for (HasTemplate, Instantiate) or at RegisterNextWaiting, whichever comes first, so every
  // answer is the one an earlier run would have given.
  void RegisterLater(std::vector<std::string> names, std::function<void(Scene&)> registration);
  // Runs the oldest registration still waiting; false when none waits.
  bool RegisterNextWaiting();
  size_t RegistrationsWaiting() const { return waiting_.size(); }
  // Runs the waiting registration for `name` first, when there is one.
  bool HasTemplate(const std::string& name) const;
  // Registered, or named by a registration still waiting (which may yet not register it): for a
  // look that must not wait for the files. TemplatesChanged tells when to look again.
  bool MayHaveTemplate(const std::string& name) const;
  // Goes up whenever a registration runs or a template is registered.
  int TemplatesChanged() const { return templatesChanged_; }
  // Builds the named template whole and adds it; an unknown name is logged and gives null.
  SceneObject* Instantiate(const std::string& name, SceneObject* parent = nullptr);

  // Deferred to the end of the frame: OnDisable, OnDestroy, routines end, memory released.
  void Destroy(SceneObject* object);
  void DontDestroyOnLoad(SceneObject* object);
  void Quit() { quitRequested_ = true; }
  // A browser page cannot end itself: its host takes the request back once it has answered it.
  void CancelQuit() { quitRequested_ = false; }
  bool QuitRequested() const { return quitRequested_; }
  // The app is away (in the background, its window unfocused or its tab hidden): game time is
  // held and components that show a paused state read this. Set by the app host.
  void SetInBackground(bool away) {
    inBackground_ = away;
    clock_.SetHold(kHoldBackground, away);
  }
  bool InBackground() const { return inBackground_; }

  const std::vector<std::shared_ptr<SceneObject>>& Roots() const { return roots_; }
  // First object (depth first) whose path ends with the given name or "a/b" suffix.
  SceneObject* Find(const std::string& nameOrPathSuffix, bool activeOnly = false) const;
  template <class T>
  T* FindFirstActive() const {
    for (auto& r : roots_)
      if (T* t = FindFirstActiveIn<T>(*r))
        return t;
    return nullptr;
  }

  // Runs one whole frame given the real seconds since the previous one.
  void Frame(double realSeconds);

  Clock& GetClock() { return clock_; }
  InputState& GetInput() { return input_; }
  RoutineScheduler& Routines() { return routines_; }
  void AddSystem(SceneSystem* system) { systems_.push_back(system); }
  // The first added system of type T, or null.
  template <class T>
  T* FindSystem() const {
    for (SceneSystem* s : systems_)
      if (auto* t = dynamic_cast<T*>(s))
        return t;
    return nullptr;
  }
  // A system of type T the scene owns, made on first use; it outlives every object of the scene.
  template <class T>
  T& OwnedSystem() {
    if (T* t = FindSystem<T>())
      return *t;
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    ownedSystems_.push_back(std::move(owned));
    systems_.push_back(&ref);
    return ref;
  }
  void RemoveSystem(SceneSystem* system);
  void SetPrefs(Prefs* prefs) { prefs_ = prefs; }
  Prefs* GetPrefs() const { return prefs_; }
  // While held, a frame's end leaves the preferences unwritten (they stay dirty): the host holds
  // it over the frame before the first present, so a first start's save (a synced file write)
  // comes after its first picture.
  void HoldPrefsFlush(bool held) { prefsFlushHeld_ = held; }
  bool PrefsFlushHeld() const { return prefsFlushHeld_; }

  // Lifecycle plumbing used by SceneObject and Component.
  void OnActivationChanged(SceneObject& object, bool nowActive);
  void OnComponentAdded(SceneObject& object, Component& c);
  void OnComponentEnabledChanged(Component& c);

 private:
  friend class SceneObject;
  template <class T>
  static T* FindFirstActiveIn(SceneObject& o) {
    if (!o.ActiveSelf() || !o.IsAlive())
      return nullptr;
    if (T* t = o.GetComponent<T>())
      return t;
    for (auto& ch : o.Children())
      if (T* t = FindFirstActiveIn<T>(*ch))
        return t;
    return nullptr;
  }
  void Activate(Component& c);
  void Deactivate(Component& c);
  void CollectActive(SceneObject& o);
  void RunFixedStep();
  void RunStarts();
  void RunUpdates();
  void DestroyPending();
  void DestroyNow(SceneObject& o);
  void DestroyAll();

  Clock clock_;
  InputState input_;
  RoutineScheduler routines_;
  std::vector<SceneSystem*> systems_;
  Prefs* prefs_ = nullptr;
  std::map<std::string, TemplateBuilder> templates_;
  struct WaitingRegistration {
    std::vector<std::string> names;
    std::function<void(Scene&)> registration;
  };
  // Oldest first. Asking about a template may run one: the answer is the same either way.
  mutable std::vector<WaitingRegistration> waiting_;
  int templatesChanged_ = 0;
  std::vector<std::shared_ptr<SceneObject>> roots_;
  std::vector<std::weak_ptr<Component>> pendingStart_;
  std::vector<std::weak_ptr<Component>> startBatch_;  // reused each frame
  std::vector<Component*> walk_;                      // reused each frame
  std::vector<std::shared_ptr<SceneObject>> pendingDestroy_;
  bool quitRequested_ = false;
  bool inBackground_ = false;
  bool inFrame_ = false;
  bool prefsFlushHeld_ = false;
  Scene* previousCurrent_ = nullptr;
  // Owned systems go after the body of ~Scene has taken every object down.
  std::vector<std::unique_ptr<SceneSystem>> ownedSystems_;
};

}  // namespace tb

// Lifecycle order of components: creation, first activation, Start, Update, deferred destruction.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "tests/engine/log_capture.h"
#include "tests/engine/temp_folder.h"

namespace tb {
namespace {

std::vector<std::string> gCalls;

class Probe : public Component {
 public:
  explicit Probe(std::string id) : id_(std::move(id)) {}
  void Awake() override { gCalls.push_back(id_ + ".Awake"); }
  void OnEnable() override { gCalls.push_back(id_ + ".OnEnable"); }
  void Start() override { gCalls.push_back(id_ + ".Start"); }
  void Update() override { gCalls.push_back(id_ + ".Update"); }
  void OnDisable() override { gCalls.push_back(id_ + ".OnDisable"); }
  void OnDestroy() override { gCalls.push_back(id_ + ".OnDestroy"); }

 private:
  std::string id_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { gCalls.clear(); }
  Scene scene;
};

std::shared_ptr<SceneObject> BuildTree() {
  auto root = SceneObject::Create("root");
  root->AddComponent<Probe>("root");
  SceneObject* a = root->CreateChild("a");
  a->AddComponent<Probe>("a");
  SceneObject* hidden = root->CreateChild("hidden");
  hidden->SetActive(false);
  hidden->AddComponent<Probe>("hidden");
  return root;
}

TEST_F(LifecycleTest, WholeTemplateWakesBeforeAnyStartAndStartPrecedesUpdate) {
  scene.RegisterTemplate("tree", [](Scene&) { return BuildTree(); });
  ASSERT_NE(scene.Instantiate("tree"), nullptr);
  EXPECT_EQ(gCalls,
            (std::vector<std::string>{"root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable"}));
  gCalls.clear();
  scene.Frame(0.016);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"root.Start", "a.Start", "root.Update", "a.Update"}));
  gCalls.clear();
  scene.Frame(0.016);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"root.Update", "a.Update"}));
}

TEST_F(LifecycleTest, InactiveChildWakesOnlyWhenFirstActivated) {
  SceneObject* root = scene.Add(BuildTree());
  scene.Frame(0.016);
  gCalls.clear();
  SceneObject* hidden = root->FindChild("hidden");
  hidden->SetActive(true);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable"}));
  gCalls.clear();
  hidden->SetActive(false);
  hidden->SetActive(true);  // Awake never again; Start still pending for the next frame
  EXPECT_EQ(gCalls, (std::vector<std::string>{"hidden.OnDisable", "hidden.OnEnable"}));
  gCalls.clear();
  scene.Frame(0.016);
  EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "hidden.Start"), 1);
}

TEST_F(LifecycleTest, DisabledComponentWakesButWaitsForEnableToStart) {
  auto obj = SceneObject::Create("o");
  auto* p = obj->AddComponent<Probe>("p");
  p->SetEnabled(false);
  scene.Add(obj);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"p.Awake"}));
  scene.Frame(0.016);
  EXPECT_EQ(gCalls.size(), 1u);
  p->SetEnabled(true);
  scene.Frame(0.016);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheFramesEnd) {
  SceneObject* root = scene.Add(BuildTree());
  Ref<SceneObject> rootRef(root);
  Ref<SceneObject> childRef(root->FindChild("a"));
  Ref<Probe> probe(root->GetComponent<Probe>());
  scene.Frame(0.016);
  gCalls.clear();

  class Killer : public Component {
   public:
    SceneObject* target = nullptr;
    void Update() override {
      Ref<SceneObject> t(target);
      GetScene()->Destroy(target);
      gCalls.push_back(t.IsAlive() ? "destroy requested" : "destroyed at once");
    }
  };
  auto* killer = scene.CreateObject("killer")->AddComponent<Killer>();
  killer->target = root;
  scene.Frame(0.016);  // the killer starts and asks in its first Update
  // The request comes after this frame's updates of root and a; teardown follows at the end.
  auto at = std::find(gCalls.begin(), gCalls.end(), "destroy requested");
  ASSERT_NE(at, gCalls.end());
  EXPECT_EQ(std::vector<std::string>(gCalls.begin(), at),
            (std::vector<std::string>{"root.Update", "a.Update"}));
  std::vector<std::string> after(at + 1, gCalls.end());
  // "hidden" never woke, so it gets no OnDestroy either.
  EXPECT_EQ(after, (std::vector<std::string>{"root.OnDisable", "a.OnDisable", "root.OnDestroy",
                                             "a.OnDestroy"}));
  EXPECT_FALSE(rootRef.IsAlive());
  EXPECT_FALSE(childRef.IsAlive());
  EXPECT_FALSE(probe.IsAlive());
  EXPECT_EQ(rootRef.Get(), nullptr) << "memory released once nothing owns it";
  EXPECT_EQ(scene.Find("root"), nullptr);
}

// Every way of reading a Ref says the same about a destroyed target, even while something else
// still holds its memory: alive until the frame's end, none from then on.
TEST_F(LifecycleTest, ARefReadsADestroyedTargetAsNoneWhileItsMemoryIsHeld) {
  SceneObject* obj = scene.CreateObject("o");
  auto* probe = obj->AddComponent<Probe>("p");
  const std::shared_ptr<SceneObject> heldObject = obj->shared_from_this();
  const std::shared_ptr<Component> heldProbe = probe->shared_from_this();
  const Ref<SceneObject> objRef(obj);
  const Ref<Probe> probeRef(probe);
  scene.Destroy(obj);
  EXPECT_EQ(objRef.Get(), obj);  // asked, not yet done
  EXPECT_TRUE(static_cast<bool>(probeRef));
  scene.Frame(0.016);
  for (const bool alive :
       {objRef.IsAlive(), static_cast<bool>(objRef), objRef.Get() != nullptr, probeRef.IsAlive(),
        static_cast<bool>(probeRef), probeRef.Get() != nullptr, objRef.operator->() != nullptr})
    EXPECT_FALSE(alive);
  EXPECT_TRUE(objRef == nullptr);
  EXPECT_FALSE(heldObject->IsAlive());  // the memory is still there, and says so
}

TEST_F(LifecycleTest, KeptComponentOutlivesItsObjectSafely) {
  SceneObject* obj = scene.CreateObject("o");
  std::shared_ptr<Component> kept = obj->AddComponent<Probe>("p")->shared_from_this();
  scene.Destroy(obj);
  scene.Frame(0.016);
  EXPECT_FALSE(kept->IsAlive());
  EXPECT_EQ(kept->GameObject(), nullptr);  // never a dangling object
  EXPECT_EQ(kept->GetScene(), nullptr);
  EXPECT_FALSE(kept->StartRoutine(Routine{}).IsValid());
  kept->GetTransform().SetPosition({1, 2, 0});  // lands on a detached transform
  EXPECT_EQ(kept->GetTransform().Position().x, 0.0f);
}

TEST_F(LifecycleTest, FindFirstActiveSkipsInactiveObjects) {
  SceneObject* root = scene.Add(BuildTree());
  auto* first = scene.FindFirstActive<Probe>();
  EXPECT_EQ(first, root->GetComponent<Probe>());
  root->SetActive(false);
  EXPECT_EQ(scene.FindFirstActive<Probe>(), nullptr);
}

TEST_F(LifecycleTest, UnknownTemplateIsAnErrorNotACrash) {
  EXPECT_EQ(scene.Instantiate("no such thing"), nullptr);
}

// Records every step of the frame loop from a component, a system, routines and a destruction.
TEST_F(LifecycleTest, FrameStepsRunInTheirFixedOrder) {
  TempFolder folder;
  Prefs prefs(folder.Path());
  scene.SetPrefs(&prefs);

  struct Stage : Component {
    std::string id;
    void FixedUpdate() override {
      gCalls.push_back(id + ".FixedUpdate dt=" + std::to_string(Time::DeltaTime()));
    }
    void Start() override { gCalls.push_back(id + ".Start"); }
    void Update() override { gCalls.push_back(id + ".Update"); }
  };
  struct Victim : Component {
    Prefs* prefs = nullptr;
    void OnDestroy() override {
      gCalls.push_back("victim.OnDestroy");
      prefs->SetInt("saved in OnDestroy", 1);  // must still reach the disk this frame
    }
  };
  struct Hooks : SceneSystem {
    void FixedStep(Scene&, float step) override {
      gCalls.push_back("system.FixedStep " + std::to_string(step));
    }
    void AfterInput(Scene& s) override {
      gCalls.push_back(std::string("system.AfterInput down=") +
                       (s.GetInput().PointerDown() ? "1" : "0"));
    }
    void LateUpdate(Scene&) override { gCalls.push_back("system.LateUpdate"); }
    void Render(Scene&) override { gCalls.push_back("system.Render"); }
  } hooks;
  scene.AddSystem(&hooks);

  auto* old = scene.CreateObject("old")->AddComponent<Stage>();
  old->id = "old";
  auto* victim = scene.CreateObject("victim")->AddComponent<Victim>();
  victim->prefs = &prefs;
  scene.Frame(0.0);  // no physics step in a zero-length frame
  EXPECT_EQ(gCalls, (std::vector<std::string>{"system.AfterInput down=0", "old.Start", "old.Update",
                                              "system.LateUpdate", "system.Render"}));
  gCalls.clear();

  auto* fresh = scene.CreateObject("fresh")->AddComponent<Stage>();
  fresh->id = "fresh";
  auto next = []() -> Routine {
    co_await NextFrame{};
    gCalls.push_back("routine.NextFrame");
  };
  auto eof = []() -> Routine {
    co_await EndOfFrame{};
    gCalls.push_back("routine.EndOfFrame");
  };
  old->StartRoutine(eof());  // started first, but its wait ends later in the frame
  old->StartRoutine(next());
  scene.GetInput().QueuePointerDown({10, 10});
  scene.Destroy(victim->GameObject());
  scene.Frame(0.05);  // 0.05 s of game time: two physics steps, 0.01 s carried over
  const std::string fixed = "old.FixedUpdate dt=" + std::to_string(Clock::kFixedStep);
  const std::string step = "system.FixedStep " + std::to_string(Clock::kFixedStep);
  EXPECT_EQ(gCalls, (std::vector<std::string>{
                        fixed, step, fixed, step, "system.AfterInput down=1", "fresh.Start",
                        "old.Update", "fresh.Update", "routine.NextFrame", "system.LateUpdate",
                        "system.Render", "routine.EndOfFrame", "victim.OnDestroy"}));
  EXPECT_FALSE(prefs.IsDirty()) << "the preferences flush comes after destruction";
  EXPECT_EQ(Prefs(folder.Path()).GetInt("saved in OnDestroy"), 1);

  // Steps per frame follow the carried-over time; a long frame is capped at 1/3 s of game time.
  auto steps = [&](double dt) {
    gCalls.clear();
    scene.Frame(dt);
    return std::count(gCalls.begin(), gCalls.end(), step);
  };
  EXPECT_EQ(steps(0.05), 3);  // 0.01 carried + 0.05
  EXPECT_EQ(steps(5.0), 16);  // 1/3 s
  EXPECT_FLOAT_EQ(Time::DeltaTime(), Clock::kMaxFrameTime);
  scene.RemoveSystem(&hooks);
  scene.SetPrefs(nullptr);
}

// A component whose every lifecycle call runs a hook of the test's choosing.
struct Hook : Component {
  std::function<void(Hook&)> onAwake, onEnable, onUpdate, onDisable, onDestroy;
  void Awake() override {
    if (onAwake)
      onAwake(*this);
  }
  void OnEnable() override {
    if (onEnable)
      onEnable(*this);
  }
  void Update() override {
    if (onUpdate)
      onUpdate(*this);
  }
  void OnDisable() override {
    if (onDisable)
      onDisable(*this);
  }
  void OnDestroy() override {
    if (onDestroy)
      onDestroy(*this);
  }
};

// Counts frames through its own member from a routine started when enabled: a routine that
// outlived its component's memory would write to freed memory (caught by the sanitizer).
struct Ticker : Component {
  int ticks = 0;
  void OnEnable() override { StartRoutine(Tick()); }
  Routine Tick() {
    for (;;) {
      co_await NextFrame{};
      ++ticks;
    }
  }
};

TEST_F(LifecycleTest, StructuralChangesDuringWalksStayDefined) {
  // While a template wakes: its first component hides a sibling that has not woken yet, destroys
  // another, makes a new object and moves the third sibling under it.
  scene.RegisterTemplate("busy", [](Scene&) {
    auto root = SceneObject::Create("busy");
    auto* first = root->CreateChild("first")->AddComponent<Hook>();
    root->CreateChild("hidden")->AddComponent<Probe>("hidden");
    root->CreateChild("doomed")->AddComponent<Probe>("doomed");
    root->CreateChild("moved")->AddComponent<Probe>("moved");
    first->onAwake = [](Hook& self) {
      SceneObject* r = self.GameObject()->Parent();
      r->FindChild("hidden")->SetActive(false);
      self.GetScene()->Destroy(r->FindChild("doomed"));
      SceneObject* made = self.GetScene()->CreateObject("made");
      r->FindChild("moved")->SetParent(made);
    };
    return root;
  });
  SceneObject* busy = scene.Instantiate("busy");
  ASSERT_NE(busy, nullptr);
  EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "hidden.Awake"), 0);
  EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "moved.Awake"), 1) << "woken once, not twice";
  ASSERT_NE(scene.Find("made/moved"), nullptr);
  scene.Frame(0.016);
  EXPECT_EQ(busy->FindChild("doomed"), nullptr);
  EXPECT_EQ(busy->ChildCount(), 2u);
  scene.Destroy(busy);
  scene.Destroy(scene.Find("made"));
  scene.Frame(0.016);

  // While updating: make an object (it starts next frame), destroy itself, move a sibling to the
  // top level and hide another.
  gCalls.clear();
  SceneObject* box = scene.CreateObject("box");
  auto* worker = box->CreateChild("worker")->AddComponent<Hook>();
  box->CreateChild("sibling")->AddComponent<Probe>("sibling");
  box->CreateChild("shy")->AddComponent<Probe>("shy");
  worker->onUpdate = [](Hook& self) {
    SceneObject* b = self.GameObject()->Parent();
    self.GetScene()->CreateObject("late")->AddComponent<Probe>("late");
    self.GetScene()->Destroy(self.GameObject());
    b->FindChild("sibling")->SetParent(nullptr);
    b->FindChild("shy")->SetActive(false);
    self.onUpdate = nullptr;
  };
  scene.Frame(0.016);
  EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "late.Update"), 0);
  EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "shy.OnDisable"), 1);
  gCalls.clear();
  scene.Frame(0.016);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"late.Start", "late.Update", "sibling.Update"}));
  EXPECT_EQ(box->ChildCount(), 1u);

  // While going down: a component added in OnDisable and a child made in OnDestroy, both with
  // running routines, go down with the object instead of outliving it.
  SceneObject* dying = scene.CreateObject("dying");
  auto* last = dying->AddComponent<Hook>();
  last->onDisable = [](Hook& self) { self.GameObject()->AddComponent<Ticker>(); };
  last->onDestroy = [](Hook& self) {
    self.GameObject()->CreateChild("late child")->AddComponent<Ticker>();
  };
  size_t before = scene.Routines().Count();
  scene.Destroy(dying);
  scene.Frame(0.016);
  EXPECT_EQ(scene.Find("dying"), nullptr);
  scene.Frame(0.016);  // nothing of it runs any more
  EXPECT_EQ(scene.Routines().Count(), before);
}

TEST_F(LifecycleTest, ReparentingKeepsTheTreeWhole) {
  LogCapture log;
  SceneObject* a = scene.CreateObject("a");
  SceneObject* b = a->CreateChild("b");
  SceneObject* c = b->CreateChild("c");
  a->SetParent(c);  // a loop: refused
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(c->Path(), "a/b/c");
  EXPECT_EQ(log.Errors().size(), 1u);

  // A detached object moved under a scene object joins the scene and wakes.
  auto loose = SceneObject::Create("loose");
  loose->AddComponent<Probe>("loose");
  loose->SetParent(b);
  EXPECT_EQ(loose->GetScene(), &scene);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"loose.Awake", "loose.OnEnable"}));
  EXPECT_EQ(scene.Find("a/b/loose"), loose.get());

  // Nothing live goes under a destroyed object (its memory is on its way out).
  SceneObject* gone = scene.CreateObject("gone");
  scene.Destroy(gone);
  Ref<SceneObject> goneRef(gone);
  std::shared_ptr<SceneObject> held = gone->shared_from_this();
  scene.Frame(0.016);
  ASSERT_FALSE(goneRef.IsAlive());
  log.Clear();
  c->SetParent(held.get());
  EXPECT_EQ(c->Parent(), b);
  EXPECT_EQ(log.Errors().size(), 1u);
  SceneObject* under = held->CreateChild("under");
  auto* probe = under->AddComponent<Probe>("under");
  EXPECT_FALSE(under->IsAlive());
  EXPECT_FALSE(probe->IsAlive());
  auto idle = []() -> Routine { co_await NextFrame{}; };
  EXPECT_FALSE(probe->StartRoutine(idle()).IsValid());
}

TEST_F(LifecycleTest, ScenesMayEndInAnyOrder) {
  // A new scene made before the old one is let go: Current() never names a dead scene.
  auto first = std::make_unique<Scene>();
  auto second = std::make_unique<Scene>();
  EXPECT_EQ(Scene::Current(), second.get());
  first.reset();
  EXPECT_EQ(Scene::Current(), second.get());
  second.reset();
  EXPECT_EQ(Scene::Current(), &scene);
  EXPECT_EQ(Time::DeltaTime(), 0.0f);
}

// A scene a worker makes and runs for itself (a maze tried out for a hint) is that thread's
// alone: the main thread's frame, clock and input stay its own scene's while it runs.
TEST_F(LifecycleTest, AWorkersSceneNeverBecomesTheMainThreadsCurrentScene) {
  scene.Frame(0.25);
  std::atomic<bool> made{false}, release{false};
  Scene* seenOnWorker = nullptr;
  std::thread worker([&] {
    Scene own;
    own.Frame(0.01);
    seenOnWorker = Scene::Current();
    made = true;
    while (!release)
      std::this_thread::yield();
  });
  while (!made)
    std::this_thread::yield();
  EXPECT_EQ(Scene::Current(), &scene);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.25f);
  release = true;
  worker.join();
  EXPECT_NE(seenOnWorker, &scene);
  EXPECT_NE(seenOnWorker, nullptr);
  EXPECT_EQ(Scene::Current(), &scene);
}

// A system the app adds itself (the UI) may be destroyed before the scene; taking the objects
// down afterwards must not reach it, while the scene's own systems (physics) still serve them.
TEST_F(LifecycleTest, ASystemGoneBeforeTheSceneIsNotReachedAtItsEnd) {
  struct Counting : SceneSystem {
    int* renders;
    explicit Counting(int* r) : renders(r) {}
    void Render(Scene&) override { ++*renders; }
  };
  int renders = 0;
  auto ending = std::make_unique<Scene>();
  {
    Counting outside(&renders);
    ending->AddSystem(&outside);
    ending->CreateObject("piece")->AddComponent<CircleCollider2D>();
    ending->Frame(0.02);
    EXPECT_EQ(renders, 1);
    EXPECT_NE(PhysicsWorld::Find(*ending), nullptr);
  }
  ending.reset();  // the collider's OnDisable looks for the physics world among the systems
}

}  // namespace
}  // namespace tb

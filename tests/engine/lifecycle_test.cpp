// Lifecycle order of components: creation, first activation, Start, Update, deferred destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"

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
  EXPECT_EQ(gCalls, (std::vector<std::string>{"root.Awake", "root.OnEnable", "a.Awake",
                                              "a.OnEnable"}));
  gCalls.clear();
  scene.Frame(0.016);
  EXPECT_EQ(gCalls,
            (std::vector<std::string>{"root.Start", "a.Start", "root.Update", "a.Update"}));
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

TEST_F(LifecycleTest, KeptComponentOutlivesItsObjectSafely) {
  SceneObject* obj = scene.CreateObject("o");
  std::shared_ptr<Component> kept = obj->AddComponent<Probe>("p")->shared_from_this();
  scene.Destroy(obj);
  scene.Frame(0.016);
  EXPECT_FALSE(kept->IsAlive());
  EXPECT_EQ(kept->GameObject(), nullptr);  // never a dangling object
  EXPECT_EQ(kept->GetScene(), nullptr);
  EXPECT_FALSE(kept->StartRoutine(Routine{}).IsValid());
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

}  // namespace
}  // namespace tb

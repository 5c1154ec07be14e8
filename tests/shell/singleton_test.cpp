// Single-instance registration: the slot, duplicates, dead instances and the fallback search.
#include <gtest/gtest.h>

#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/ui/toggle.h"
#include "shell/audio_controller.h"
#include "shell/singleton_base.h"
#include "tests/engine/temp_folder.h"

namespace tb {
namespace {

int gAwakes = 0;

class Probe : public SingletonBase<Probe> {
 public:
  void OnAwake() override { ++gAwakes; }
};

// Counts the real AudioController's creation-time set-up.
class CountingAudio : public AudioController {
 public:
  int awakes = 0;
  void OnAwake() override {
    ++awakes;
    AudioController::OnAwake();
  }
};

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gAwakes = 0;
    ResetAllSingletonSlotsForTests();
  }
  void TearDown() override { ResetAllSingletonSlotsForTests(); }
  Scene scene;
};

// A closed game's controller stays in the slot until the next run's registers, but Instance()
// never hands it out: callers that test for null never reach a destroyed one.
TEST_F(SingletonTest, DestroyedInstanceIsNotReturnedUntilTheNextOneRegisters) {
  scene.RegisterTemplate("game", [](Scene&) {
    auto o = SceneObject::Create("game");
    o->AddComponent<Probe>();
    return o;
  });
  SceneObject* first = scene.Instantiate("game");
  Probe* firstProbe = first->GetComponent<Probe>();
  ASSERT_EQ(Probe::Instance(), firstProbe);

  scene.Destroy(first);
  EXPECT_EQ(Probe::Instance(), firstProbe);  // alive until the frame's end
  scene.Frame(0.016);  // the object and its memory are gone; the slot keeps the component
  EXPECT_EQ(Probe::Instance(), nullptr);

  SceneObject* second = scene.Instantiate("game");
  EXPECT_EQ(Probe::Instance(), second->GetComponent<Probe>());
  EXPECT_TRUE(Probe::Instance()->IsAlive());
  EXPECT_EQ(gAwakes, 2);
}

TEST_F(SingletonTest, EmptySlotFallsBackToAnActiveInstanceWithoutStoringIt) {
  EXPECT_EQ(Probe::Instance(), nullptr);  // nothing registered, nothing in the scene

  SceneObject* o = scene.CreateObject("p");
  Probe* p = o->AddComponent<Probe>();
  Probe::ResetSlotForTests();
  EXPECT_EQ(Probe::Instance(), p);  // found by the search
  o->SetActive(false);
  EXPECT_EQ(Probe::Instance(), nullptr);  // not stored: an inactive one is not found
}

TEST_F(SingletonTest, SecondAudioControllerGoesAndTheFirstStaysRegistered) {
  TempFolder folder;
  Prefs prefs(folder.Path());
  prefs.SetInt("audioPrefs", 1);
  scene.SetPrefs(&prefs);

  auto makeAudio = [&](const char* name, Toggle** toggle) {
    auto root = SceneObject::Create(name);
    *toggle = root->CreateChild("Mute")->AddComponent<Toggle>();
    auto* audio = root->AddComponent<CountingAudio>();
    audio->toggleButton = *toggle;
    return std::make_pair(scene.Add(root), audio);
  };
  Toggle* firstToggle = nullptr;
  Toggle* secondToggle = nullptr;
  auto [firstObject, first] = makeAudio("Audio1", &firstToggle);
  auto [secondObject, second] = makeAudio("Audio2", &secondToggle);

  EXPECT_EQ(AudioController::Instance(), first);
  EXPECT_EQ(first->awakes, 1);
  EXPECT_EQ(second->awakes, 1);          // the duplicate still ran its set-up once
  EXPECT_TRUE(secondToggle->IsOn());     // ... which read the store
  EXPECT_TRUE(secondObject->IsAlive());  // removal waits for the frame's end
  const Ref<SceneObject> secondRef = secondObject;
  const std::shared_ptr<Component> keepSecond = second->shared_from_this();

  scene.Frame(0.016);
  EXPECT_FALSE(secondRef.IsAlive());
  EXPECT_FALSE(second->IsAlive());
  EXPECT_TRUE(first->IsAlive());
  EXPECT_EQ(AudioController::Instance(), first);
  EXPECT_EQ(scene.Roots().size(), 1u);
  EXPECT_EQ(scene.Roots()[0].get(), firstObject);
  EXPECT_EQ(second->awakes, 1);
  scene.SetPrefs(nullptr);
}

}  // namespace
}  // namespace tb

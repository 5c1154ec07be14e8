// Event relays: enable/disable lists, shared game events and listeners, key triggers, the win
// reveal, and the menu's button relays.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "shell/relays.h"
#include "tests/engine/temp_folder.h"
#include "tests/shell/shell_scene.h"

namespace tb {
namespace {

// Checks the small components that turn one happening into authored calls: showing or hiding an
// object, a shared event, a key press, the timed win reveal and a menu click. Most tests build
// bare objects in the fixture's scene, hook counters or call lists to the relays and compare what
// arrived. The last test needs the whole shell, so it uses a scene of its own. Singleton slots are
// shared by the process and are cleared around each test.
class RelaysTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAllSingletonSlotsForTests(); }
  void TearDown() override { ResetAllSingletonSlotsForTests(); }
  Scene scene;
};

TEST_F(RelaysTest, EnableEventFollowsShowingAndHiding) {
  std::vector<std::string> calls;
  auto o = SceneObject::Create("Panel");
  auto* relay = o->AddComponent<EnableEvent>();
  relay->OnEnableEvent.AddAuthored([&] { calls.push_back("on"); });
  relay->OnDisableEvent.AddAuthored([&] { calls.push_back("off"); });
  // Adding the active panel already fires the first "on"; the three calls below give "off", "on"
  // and "off".
  SceneObject* panel = scene.Add(o);
  panel->SetActive(false);
  panel->SetActive(true);
  // Disabling only the component counts as hiding, though the panel itself stays active.
  relay->SetEnabled(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"on", "off", "on", "off"}));

  int anim = 0;
  auto* a = panel->AddComponent<AnimEvent>();
  a->OnAnimationEvent.AddAuthored([&] { ++anim; });
  a->CallAnimationEvent();
  EXPECT_EQ(anim, 1);
}

TEST_F(RelaysTest, GameEventReachesOnlyEnabledListeners) {
  auto event = std::make_shared<GameEvent>();
  int authored = 0, first = 0, second = 0;
  event->OnEventTriggered.AddAuthored([&] { ++authored; });
  // Builds an object whose listener shares the one event and adds to the caller's counter, held by
  // reference, so the counters must outlive the calls.
  auto listener = [&](int& counter) {
    auto o = SceneObject::Create("L");
    auto* l = o->AddComponent<GameEventListener>();
    l->gameEvent = event;
    l->OnEventTriggered.AddAuthored([&counter] { ++counter; });
    scene.Add(o);
    return l;
  };
  GameEventListener* a = listener(first);
  GameEventListener* b = listener(second);
  event->OnEventTriggered.Invoke();
  EXPECT_EQ(std::vector<int>({authored, first, second}), std::vector<int>({1, 1, 1}));

  b->SetEnabled(false);
  event->OnEventTriggered.Invoke();
  EXPECT_EQ(std::vector<int>({authored, first, second}), std::vector<int>({2, 2, 1}));

  b->SetEnabled(true);
  // Deactivating the object silences its listener just as disabling the component did for the
  // other one, and the re-enabled listener hears the event again.
  a->GameObject()->SetActive(false);
  event->OnEventTriggered.Invoke();
  EXPECT_EQ(std::vector<int>({authored, first, second}), std::vector<int>({3, 2, 2}));
  // Only the second listener is still registered; the authored call fires each time but is not
  // part of this count.
  EXPECT_EQ(event->OnEventTriggered.ListenerCount(), 1u);
}

TEST_F(RelaysTest, TriggerEventFiresOncePerKeyPress) {
  auto event = std::make_shared<GameEvent>();
  int fired = 0;
  event->OnEventTriggered.AddAuthored([&] { ++fired; });
  auto* trigger = scene.CreateObject("T")->AddComponent<TriggerEvent>();
  trigger->inputKey = "Space";
  trigger->gameEvent = event;
  scene.Frame(0.016);
  scene.GetInput().QueueKeyDown("Return");
  scene.Frame(0.016);
  EXPECT_EQ(fired, 0);
  scene.GetInput().QueueKeyDown("Space");
  for (int i = 0; i < 10; ++i)
    scene.Frame(0.016);  // held: no new key-down
  EXPECT_EQ(fired, 1);
  scene.GetInput().QueueKeyDown("Space");
  scene.Frame(0.016);
  EXPECT_EQ(fired, 2);
}

TEST_F(RelaysTest, WinRevealStepsInRealTimeAndRestartsWhenShownAgain) {
  auto root = SceneObject::Create("Win");
  SceneObject* blocker = root->CreateChild("Blocker");
  SceneObject* winUi = root->CreateChild("WinUI");
  auto* button = winUi->AddComponent<Button>();
  // The root is inactive before the reveal logic is added, so the reveal starts with
  // SetActive(true) below and not when the object joins the scene.
  root->SetActive(false);
  auto* logic = root->AddComponent<OnWinLogic>();
  logic->BlockerUI = blocker;
  logic->WinUI = winUi;
  logic->Clickable = button;
  SceneObject* win = scene.Add(root);
  scene.Frame(0.016);
  scene.GetClock().SetTimeScale(0);  // a paused game does not hold the reveal back

  auto state = [&] {
    return std::vector<bool>{blocker->ActiveSelf(), winUi->ActiveSelf(), button->interactable};
  };
  win->SetActive(true);
  // No frame has run since activation, so the starting state is set during SetActive itself:
  // blocker up, win UI hidden, button off.
  EXPECT_EQ(state(), (std::vector<bool>{true, false, false}));
  scene.Frame(0.3);
  EXPECT_EQ(state(), (std::vector<bool>{true, false, false}));
  scene.Frame(0.3);  // 0.6 s
  EXPECT_EQ(state(), (std::vector<bool>{false, true, false}));

  // Shown again mid-reveal: the reveal starts over, and the earlier one does not cut it short.
  win->SetActive(false);
  // Hiding and showing 0.6 s into the first reveal must drop its pending steps. At 0.4 s of the
  // new run the old one would be at 1.0 s, yet the blocker has to be still up.
  win->SetActive(true);
  EXPECT_EQ(state(), (std::vector<bool>{true, false, false}));
  scene.Frame(0.3);
  scene.Frame(0.1);  // the earlier reveal would have finished here
  EXPECT_EQ(state(), (std::vector<bool>{true, false, false}));
  scene.Frame(0.2);  // 0.6 s
  EXPECT_EQ(state(), (std::vector<bool>{false, true, false}));
  scene.Frame(0.3);
  EXPECT_EQ(state(), (std::vector<bool>{false, true, false}));
  scene.Frame(0.3);
  // The button becomes clickable between 0.9 s and 1.2 s after the restart, a separate step after
  // the win UI appears by 0.6 s.
  EXPECT_EQ(state(), (std::vector<bool>{false, true, true}));
}

TEST_F(RelaysTest, MenuButtonRelaysReachTheFlowController) {
  TempFolder folder;
  ShellScene s(folder.Path());
  s.FirstFrame();
  auto o = SceneObject::Create("Buttons");
  auto* starter = o->AddComponent<GameStarter>();
  starter->GameToStart = GameType::Labyrinth;
  auto* selector = o->AddComponent<DifficultySelector>();
  selector->Difficulty = DifficultyType::Impossible;
  auto* remote = o->AddComponent<RemoteTimer>();
  auto* button = o->AddComponent<Button>();
  // One click runs all three relays, and their order matters to the flow: the game is chosen
  // first, then the difficulty, then the timer relay is called.
  button->onClick.AddAuthored(starter, &GameStarter::OnClick);
  button->onClick.AddAuthored(selector, &DifficultySelector::OnClick);
  button->onClick.AddAuthored(remote, &RemoteTimer::OnClick);
  s.scene->Add(o);
  button->onClick.Invoke();
  // The flow controller keeps the chosen game as the enum's number, which is 5 for Labyrinth.
  EXPECT_EQ(s.gc->currGameTypeIndex, 5);
  EXPECT_EQ(s.gc->CurrentDifficulty(), DifficultyType::Impossible);
  EXPECT_EQ(s.CurrentGame()->Name(), "G5a");
  EXPECT_FLOAT_EQ(s.timer->currentTime, 60);
}

}  // namespace
}  // namespace tb

// "Turn your phone" in the real main scene on the headless backend: a board that cannot be
// played on the screen's shape waits under the screen, its countdown and game time held from the
// frame the screen turns, and goes on where it stood when the screen turns back; the how-to card
// and the question before leaving still work over it.
#include "shell/turn_phone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/i18n/string_table.h"
#include "engine/motion/reduced_motion.h"
#include "engine/platform/app_host.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shell/board_shape.h"
#include "shell/game_controller.h"
#include "shell/how_to_card.h"
#include "shell/leave_confirm.h"
#include "shell/time_controller.h"
#include "tests/engine/temp_folder.h"

namespace tb {
namespace {

constexpr double kFrame = 1.0 / 60;

class TurnPhoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllSingletonSlotsForTests();
    scene.SetPrefs(&prefs);
    prefs.SetInt(HowToCard::SeenKey(GameType::Memory), 1);
    RegisterContent(scene);
    // The window's size comes from the platform, as in the app; nothing is drawn.
    PlatformOptions options;
    options.headless = true;
    options.headlessWidth = 390;
    options.headlessHeight = 844;
    ASSERT_TRUE(host.Open(options));
    ASSERT_NE(scene.Instantiate("MainScene"), nullptr);
    Step();
    gc = GameController::Instance();
    timer = TimeController::Instance();
    turn = TurnPhone::Instance();
    ASSERT_TRUE(gc && timer && turn);
  }
  void TearDown() override {
    scene.SetPrefs(nullptr);
    ResetAllSingletonSlotsForTests();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      host.StepFrame(kFrame, false);
  }
  // The phone turned (or the window resized): one frame takes the new size in.
  void Turn(int width, int height) {
    std::string error;
    ASSERT_TRUE(host.Resize(width, height, error)) << error;
    Step();
  }
  // Memory at Hard (a two-minute countdown), its board saying it needs `needs`.
  void Open(ScreenShape needs) {
    gc->SetType(GameType::Memory);
    gc->SetDif(DifficultyType::Hard);
    ASSERT_TRUE(gc->currentGame.IsAlive());
    gc->currentGame->AddComponent<BoardShape>()->needs = needs;
    Step();
    ASSERT_TRUE(timer->Counting());
  }
  void Click(const std::string& path) {
    SceneObject* o = scene.Find(path, true);
    ASSERT_NE(o, nullptr) << path;
    o->GetComponent<Button>()->onClick.Invoke();
    Step();
  }

  TempFolder folder;
  Prefs prefs{folder.Path()};
  Scene scene;
  AppHost host{scene};
  GameController* gc = nullptr;
  TimeController* timer = nullptr;
  TurnPhone* turn = nullptr;
};

TEST_F(TurnPhoneTest, ATurnHoldsTheRunFromItsFirstFrameAndTurningBackGoesOnWhereItStood) {
  Open(ScreenShape::Portrait);
  Step(30);
  EXPECT_FALSE(turn->IsShown());
  const float before = timer->currentTime;
  const double gameTime = scene.GetClock().GameTime();

  Turn(844, 390);
  EXPECT_TRUE(turn->IsShown());
  EXPECT_TRUE(timer->IsPaused());
  EXPECT_TRUE(gc->InputPaused());
  // Not even the frame that brought the new shape counts.
  EXPECT_EQ(timer->currentTime, before);
  EXPECT_EQ(scene.GetClock().GameTime(), gameTime);
  Step(600);
  EXPECT_EQ(timer->currentTime, before);
  EXPECT_EQ(scene.GetClock().GameTime(), gameTime);
  Turn(640, 360);  // another landscape size: still held
  EXPECT_TRUE(turn->IsShown());
  EXPECT_EQ(timer->currentTime, before);

  Turn(390, 844);
  EXPECT_FALSE(turn->IsShown());
  EXPECT_FALSE(timer->IsPaused());
  Step(59);
  // Exactly the 60 frames played since, no more and no less (a quarter frame covers the float
  // countdown's rounding; a frame lost or counted twice is four times that).
  EXPECT_NEAR(timer->currentTime, before - 60 * kFrame, kFrame / 4);
  EXPECT_NEAR(scene.GetClock().GameTime(), gameTime + 60 * kFrame, 1e-6);
  EXPECT_EQ(gc->runState, GameController::RunState::Playing);
}

TEST_F(TurnPhoneTest, TheCountdownCannotRunOutUnderTheScreenAndEndsOnceAfterIt) {
  Open(ScreenShape::Portrait);
  timer->currentTime = 0.1f;
  Turn(844, 390);
  Step(600);
  EXPECT_EQ(gc->runState, GameController::RunState::Playing);
  EXPECT_FALSE(gc->FailCanvas->ActiveSelf());

  Turn(390, 844);
  Step(10);
  EXPECT_EQ(gc->runState, GameController::RunState::Failed);
  // With the result in, the shape no longer matters: nothing covers the fail screen.
  Turn(844, 390);
  EXPECT_FALSE(turn->IsShown());
  EXPECT_FALSE(timer->IsPaused());
  EXPECT_FALSE(scene.GetClock().Held());
}

// A hint shown when the phone turns stays under the screen; the card and the question are
// drawn over it.
TEST_F(TurnPhoneTest, ItIsDrawnOverTheBoardAndItsHintsAndUnderTheCardAndTheQuestion) {
  SceneObject* layer = scene.Find("GameCanvas");
  ASSERT_NE(layer, nullptr);
  std::vector<std::string> order;
  for (const auto& child : layer->Children())
    order.push_back(child->Name());
  auto at = [&](const std::string& name) {
    return std::find(order.begin(), order.end(), name) - order.begin();
  };
  ASSERT_LT(at("TurnPhoneScreen"), static_cast<long>(order.size()));
  EXPECT_LT(at("Bar"), at("TurnPhoneScreen"));
  EXPECT_LT(at("HintLayer"), at("TurnPhoneScreen"));
  EXPECT_LT(at("TurnPhoneScreen"), at("HowToCard"));
  EXPECT_LT(at("TurnPhoneScreen"), at("LeaveConfirm"));
}

TEST_F(TurnPhoneTest, TheCardAndTheQuestionStillWorkOverItAndEachHoldsOnItsOwn) {
  HowToCard* card = HowToCard::Instance();
  LeaveConfirm* leave = LeaveConfirm::Instance();
  ASSERT_TRUE(card && leave);
  Open(ScreenShape::Portrait);
  Turn(844, 390);
  card->ShowForCurrentGame();
  Step();
  EXPECT_TRUE(card->IsOpen());
  card->Dismiss();
  Step();
  EXPECT_TRUE(timer->IsPaused()) << "the card went, the turn still holds";
  card->ShowForCurrentGame();
  Step();
  Turn(390, 844);
  EXPECT_FALSE(turn->IsShown());
  EXPECT_TRUE(timer->IsPaused()) << "turned back, the card still holds";
  card->Dismiss();
  Step();
  EXPECT_FALSE(timer->IsPaused());

  // The screen's back arrow asks before leaving a started run, and staying keeps the hold.
  gc->runTouched = true;
  Turn(844, 390);
  Click("TurnPhoneScreen/Bar/Back");
  ASSERT_TRUE(leave->IsOpen());
  Click("LeaveConfirm/Panel/KeepPlaying");
  EXPECT_FALSE(leave->IsOpen());
  EXPECT_TRUE(turn->IsShown());
  EXPECT_TRUE(timer->IsPaused());
  Click("TurnPhoneScreen/Bar/Back");
  Click("LeaveConfirm/Panel/LeaveGame");
  EXPECT_EQ(gc->runState, GameController::RunState::NoRun);
  EXPECT_FALSE(turn->IsShown());
  EXPECT_FALSE(scene.GetClock().Held()) << "the menu runs free";
}

// The picture turns on the real clock, the game's being held: from the phone as it is held
// now (on its side on a landscape screen) to upright and back; with less motion asked for it
// only shows the way to hold it.
TEST_F(TurnPhoneTest, ThePhoneTurnsWhileTimeStandsStill) {
  Open(ScreenShape::Portrait);
  Turn(844, 390);
  float lowest = 360, highest = -360;
  for (int i = 0; i < 180; ++i) {
    Step();
    const float z = turn->phone->LocalEulerAngles().z;
    lowest = std::min(lowest, z);
    highest = std::max(highest, z);
  }
  EXPECT_NEAR(lowest, 0, 0.5);
  EXPECT_NEAR(highest, 90, 0.5);

  SetReducedMotion(true);
  for (int i = 0; i < 180; ++i) {
    Step();
    EXPECT_NEAR(turn->phone->LocalEulerAngles().z, 0, 0.01) << "frame " << i;
  }
  SetReducedMotion(false);
}

TEST_F(TurnPhoneTest, TheBoardsOwnNeedComesFirstWhereverOnTheBoardItIsStated) {
  struct Case {
    const char* what;
    ScreenShape stated;  // Any: the board says nothing
    bool onAChild;
    bool enabled;
    ScreenShape defaultNeed;
    int width, height;
    const char* reason;  // the key of the line shown, null when the screen stays away
  };
  const Case cases[] = {
      {"portrait board on a landscape screen", ScreenShape::Portrait, false, true, ScreenShape::Any,
       844, 390, "turn.portrait"},
      {"stated deep in the board", ScreenShape::Landscape, true, true, ScreenShape::Any, 390, 844,
       "turn.landscape"},
      {"a fitting screen", ScreenShape::Portrait, false, true, ScreenShape::Any, 390, 844, nullptr},
      {"a square screen counts as portrait", ScreenShape::Portrait, false, true, ScreenShape::Any,
       500, 500, nullptr},
      {"the default for a board that says nothing", ScreenShape::Any, false, true,
       ScreenShape::Landscape, 390, 844, "turn.landscape"},
      {"the board's own need over the default", ScreenShape::Portrait, false, true,
       ScreenShape::Landscape, 390, 844, nullptr},
      {"a switched-off statement", ScreenShape::Portrait, false, false, ScreenShape::Any, 844, 390,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Turn(390, 844);
    turn->defaultNeed = c.defaultNeed;
    gc->SetType(GameType::Memory);
    gc->SetDif(DifficultyType::Hard);
    ASSERT_TRUE(gc->currentGame.IsAlive());
    if (c.stated != ScreenShape::Any) {
      SceneObject* on = gc->currentGame.Get();
      if (c.onAChild) {
        ASSERT_FALSE(on->Children().empty());
        on = on->Children().back().get();
      }
      auto* need = on->AddComponent<BoardShape>();
      need->needs = c.stated;
      need->SetEnabled(c.enabled);
    }
    Step();
    Turn(c.width, c.height);
    EXPECT_EQ(turn->IsShown(), c.reason != nullptr);
    EXPECT_EQ(timer->IsPaused(), c.reason != nullptr);
    if (c.reason) {
      EXPECT_EQ(turn->reasonText->text, Str(c.reason));
    }
    gc->CloseGame();
    Step();
    EXPECT_FALSE(turn->IsShown());
  }
}

}  // namespace
}  // namespace tb

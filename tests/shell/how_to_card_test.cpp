// The how-to-play card in the real main scene: shown the first time a game opens, put away for
// good with a tap, shown again by "?", and holding the game (countdown, game time, input) while
// it is open; the paused screen while the app is away.
#include "shell/how_to_card.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/content.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/back_key_handler.h"
#include "shell/game_controller.h"
#include "shell/time_controller.h"
#include "tests/engine/temp_folder.h"

namespace tb {
namespace {

// The seen-flags cannot meet any other stored key: the game records are stored under the
// GameType names, which hold no dot, and the shell's own keys are plain words.
TEST(HowToCardKeys, SeenFlagsHaveKeysOfTheirOwn) {
  std::set<std::string> others = {"playCount", "fistStartPrefs", "storyEnd", "Story", "audioPrefs"};
  for (int i = 0; i < GameData::kGameTypeCount; ++i) {
    const std::string name = GameData::GameTypeName(static_cast<GameType>(i));
    EXPECT_EQ(name.find('.'), std::string::npos) << name;
    others.insert(name);
  }
  std::set<std::string> keys;
  for (int i = 0; i < GameData::kGameTypeCount; ++i) {
    const std::string key = HowToCard::SeenKey(static_cast<GameType>(i));
    EXPECT_EQ(key.rfind(HowToCard::kKeyPrefix, 0), 0u) << key;
    EXPECT_EQ(others.count(key), 0u) << key;
    keys.insert(key);
  }
  EXPECT_EQ(keys.size(), static_cast<size_t>(GameData::kGameTypeCount));
  EXPECT_EQ(HowToCard::SeenKey(GameType::PatternWheel), "howto.PatternWheel");
}

class HowToCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllSingletonSlotsForTests();
    scene.SetPrefs(&prefs);
    RegisterContent(scene);
    ASSERT_NE(scene.Instantiate("MainScene"), nullptr);
    scene.Frame(kFrame);
    gc = GameController::Instance();
    timer = TimeController::Instance();
    card = HowToCard::Instance();
    ASSERT_TRUE(gc && timer && card);
  }
  void TearDown() override {
    scene.SetPrefs(nullptr);
    ResetAllSingletonSlotsForTests();
  }
  void Open(GameType type) {
    gc->SetType(type);
    gc->SetDif(DifficultyType::Hard);  // every game has a countdown at Hard
    scene.Frame(kFrame);
  }
  void Click(const std::string& path) {
    SceneObject* o = scene.Find(path, true);
    ASSERT_NE(o, nullptr) << path;
    o->GetComponent<Button>()->onClick.Invoke();
    scene.Frame(kFrame);
  }
  // Runs a second of frames; true when the countdown moved.
  bool CountdownMoves() {
    const float before = timer->currentTime;
    for (int i = 0; i < 10; ++i)
      scene.Frame(0.1);
    return timer->currentTime < before;
  }

  static constexpr double kFrame = 1.0 / 60;
  TempFolder folder;
  Prefs prefs{folder.Path()};
  Scene scene;
  GameController* gc = nullptr;
  TimeController* timer = nullptr;
  HowToCard* card = nullptr;
};

TEST_F(HowToCardTest, FirstOpenExplainsTheGameAndHoldsItUntilTapped) {
  Open(GameType::Memory);
  ASSERT_TRUE(card->IsOpen());
  EXPECT_EQ(card->titleText->text, "Pairs");
  EXPECT_EQ(card->picture->sprite, "howto_memory");
  EXPECT_FALSE(card->bodyText->text.empty());
  ASSERT_TRUE(timer->shouldCount);
  const double gameTime = scene.GetClock().GameTime();
  EXPECT_FALSE(CountdownMoves());
  EXPECT_EQ(scene.GetClock().GameTime(), gameTime) << "game time stands still under the card";
  EXPECT_TRUE(gc->InputPaused());
  EXPECT_FALSE(prefs.HasKey("howto.Memory")) << "seen only once put away";

  Click("GameCanvas/HowToCard");
  EXPECT_FALSE(card->IsOpen());
  EXPECT_EQ(prefs.GetInt("howto.Memory"), 1);
  EXPECT_FALSE(gc->InputPaused());
  EXPECT_TRUE(CountdownMoves());

  gc->BackToMain();
  scene.Frame(kFrame);
  Open(GameType::Memory);
  EXPECT_FALSE(card->IsOpen()) << "never shown again by itself";
  gc->CloseGame();
  scene.Frame(kFrame);
  Open(GameType::LockPick);
  EXPECT_TRUE(card->IsOpen()) << "each game has its own flag";
  EXPECT_EQ(card->titleText->text, "Lock Pick");
}

TEST_F(HowToCardTest, TheQuestionMarkShowsItAgainAndPausesTheCountdown) {
  prefs.SetInt(HowToCard::SeenKey(GameType::RoadRepair), 1);
  Open(GameType::RoadRepair);
  ASSERT_FALSE(card->IsOpen());
  EXPECT_TRUE(CountdownMoves());
  Click("GameCanvas/Bar/Help");
  ASSERT_TRUE(card->IsOpen());
  EXPECT_EQ(card->titleText->text, "Road Repair");
  EXPECT_FALSE(CountdownMoves());
  Click("GameCanvas/HowToCard");
  EXPECT_TRUE(CountdownMoves());
}

// Road Repair's board lies across a landscape screen (the arrow on the left, the flag on the
// right): its card's picture follows the screen's shape, also when the phone turns under it.
TEST_F(HowToCardTest, ThePictureShowsTheBoardTheWayTheScreenLaysItOut) {
  scene.GetInput().SetScreenSize(844, 390);
  Open(GameType::RoadRepair);
  ASSERT_TRUE(card->IsOpen());
  EXPECT_EQ(card->picture->sprite, "howto_road_repair_wide");
  scene.GetInput().SetScreenSize(390, 844);
  scene.Frame(kFrame);
  EXPECT_EQ(card->picture->sprite, "howto_road_repair");
  Click("GameCanvas/HowToCard");
  gc->CloseGame();
  scene.Frame(kFrame);

  // A game with one picture shows it on either shape.
  scene.GetInput().SetScreenSize(844, 390);
  Open(GameType::Memory);
  ASSERT_TRUE(card->IsOpen());
  EXPECT_EQ(card->picture->sprite, "howto_memory");
}

TEST_F(HowToCardTest, TheBackKeyPutsTheCardAwayBeforeLeavingTheGame) {
  Open(GameType::Decrypter);
  ASSERT_TRUE(card->IsOpen());
  BackKeyHandler* back = scene.FindFirstActive<BackKeyHandler>();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GoBack(), "closed the how-to-play card");
  EXPECT_FALSE(card->IsOpen());
  EXPECT_TRUE(gc->GameCanvas->ActiveSelf());
  EXPECT_EQ(prefs.GetInt("howto.Decrypter"), 1);
}

// A card that leaves with its game (the game closed under it) takes its pause along and, never
// put away by the player, shows again next time.
TEST_F(HowToCardTest, ACardLeavingWithItsGameReleasesThePause) {
  Open(GameType::Boolean);
  ASSERT_TRUE(card->IsOpen());
  gc->CloseGame();
  scene.Frame(kFrame);
  EXPECT_FALSE(card->IsOpen());
  EXPECT_FALSE(timer->IsPaused());
  EXPECT_FALSE(scene.GetClock().Held());
  EXPECT_FALSE(prefs.HasKey("howto.Boolean"));
  Open(GameType::Boolean);
  EXPECT_TRUE(card->IsOpen());
}

TEST_F(HowToCardTest, AwayTheAppShowsItIsPausedAndTakesNoKeys) {
  prefs.SetInt(HowToCard::SeenKey(GameType::VisitOnce), 1);
  Open(GameType::VisitOnce);
  SceneObject* paused = scene.Find("PausedCanvas");
  ASSERT_NE(paused, nullptr);
  EXPECT_FALSE(paused->ActiveSelf());
  scene.SetInBackground(true);
  scene.Frame(kFrame);
  EXPECT_TRUE(paused->ActiveSelf());
  EXPECT_TRUE(gc->InputPaused());
  EXPECT_FALSE(CountdownMoves());
  scene.GetInput().QueueKeyDown("Escape");
  scene.Frame(kFrame);
  EXPECT_TRUE(gc->GameCanvas->ActiveSelf()) << "the back key waits for the return";
  scene.SetInBackground(false);
  scene.Frame(kFrame);
  EXPECT_FALSE(paused->ActiveSelf());
  EXPECT_TRUE(CountdownMoves());
}

}  // namespace
}  // namespace tb

// A hint still being worked out: the bulb pulses from the tap until the answer shows, and a move
// made meanwhile stops the pulse at once and drops the answer, so nothing stale is shown.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "content/content.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "games/common/hint_controller.h"
#include "games/common/hint_source.h"
#include "shell/game_controller.h"
#include "shell/singleton_base.h"
#include "tests/engine/temp_folder.h"

namespace tb::test {
namespace {

// A game whose hint is worked out only once the test lets it finish.
class HeldHint final : public HintSource {
 public:
  // Points at the fixture's flag. SetUp must set it before a hint is asked for, because the work
  // reads through it.
  std::atomic<bool>* release = nullptr;
  // Stands for the board's position: a test makes a "move" by changing it.
  std::string key = "start";

  HintWork PrepareHint() override {
    // The work runs beside the test's frames, so it captures a copy of the pointer and not the
    // component, and touches nothing but the atomic flag.
    std::atomic<bool>* gate = release;
    return HintInOneGo([gate] {
      while (!gate->load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      HintAnswer a;
      a.kind = HintAnswer::Kind::Step;
      a.what = {0};
      return a;
    });
  }
  std::string MoveKey() const override { return key; }
  HintPicture Picture(const HintAnswer&) const override {
    HintPicture p;
    // The same line whatever the answer, as the tests ask only whether a hint shows.
    p.line = "hint.lockPick.tap";
    return p;
  }
};

class HintThinking : public ::testing::Test {
 protected:
  // Order matters: the singleton slots are emptied before the scene fills them, the preferences
  // are in place before it is built, and the held board replaces the current game only after the
  // real one was chosen and given a frame.
  void SetUp() override {
    ResetAllSingletonSlotsForTests();
    prefs_.SetInt("howto.LockPick", 1);
    scene_.SetPrefs(&prefs_);
    RegisterContent(scene_);
    ASSERT_NE(scene_.Instantiate("MainScene"), nullptr);
    scene_.Frame(1.0 / 60);
    game_ = GameController::Instance();
    ASSERT_NE(game_, nullptr);
    game_->SetType(GameType::LockPick);
    game_->SetDif(DifficultyType::Relax);
    scene_.Frame(1.0 / 60);
    // The running game is one whose hint the test holds back.
    SceneObject* board = scene_.CreateObject("HeldBoard");
    source_ = board->AddComponent<HeldHint>();
    source_->release = &release_;
    game_->currentGame = board;
    // Keeps the first controller found; the roots after it are passed over.
    for (const auto& root : scene_.Roots())
      if (!hints_)
        hints_ = root->GetComponentInChildren<HintController>();
    ASSERT_NE(hints_, nullptr);
    ASSERT_FALSE(game_->RunIsOver());
    ASSERT_FALSE(game_->InputPaused());
  }
  void TearDown() override {
    release_ = true;  // lets work still held end before the scene goes
    game_ = nullptr;
    scene_.SetPrefs(nullptr);
  }

  // Read from the controller's own state report. A missing entry would be null, and get<bool>()
  // throws on that instead of passing for false.
  bool Pulsing() {
    nlohmann::ordered_json out;
    hints_->DescribeState(out);
    return out["pulsing"].get<bool>();
  }
  float BulbScale() const { return hints_->bulbIcon.Get()->LocalScale().x; }

  // Members are built in this order: the preferences need the folder's path, and the scene is
  // given a pointer to the preferences, so it is declared after them and destroyed before them.
  TempFolder folder_;
  Prefs prefs_{folder_.Path()};
  Scene scene_;
  GameController* game_ = nullptr;
  HeldHint* source_ = nullptr;
  HintController* hints_ = nullptr;
  std::atomic<bool> release_{false};
};

TEST_F(HintThinking, TheBulbPulsesFromTheTapUntilTheAnswerShows) {
  ASSERT_TRUE(hints_->bulbIcon.Get());
  hints_->OnClick();
  EXPECT_TRUE(Pulsing()) << "the tap is answered at once";
  // Remembered across 20 frames, a third of a second, because the bulb can be back near its
  // resting size on the frame that happens to be sampled.
  bool swelled = false;
  for (int i = 0; i < 20; ++i) {
    scene_.Frame(1.0 / 60);
    swelled = swelled || BulbScale() > 1.01f;
  }
  EXPECT_TRUE(hints_->Thinking());
  EXPECT_TRUE(Pulsing());
  EXPECT_TRUE(swelled) << "the bulb is seen to pulse";
  EXPECT_FALSE(hints_->Showing());

  release_ = true;
  // Frames pass game time only, while the work needs real time to notice the flag, hence the
  // sleep. The count gives up after a minute or more instead of hanging.
  for (int i = 0; i < 60000 && hints_->Thinking(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    scene_.Frame(1.0 / 60);
  }
  EXPECT_TRUE(hints_->Showing());
  EXPECT_FALSE(Pulsing());
  EXPECT_FLOAT_EQ(BulbScale(), 1.0f);
}

TEST_F(HintThinking, AMoveWhileItThinksStopsThePulseAndTheAnswerNeverShows) {
  hints_->OnClick();
  scene_.Frame(1.0 / 60);
  ASSERT_TRUE(Pulsing());
  source_->key = "moved";
  scene_.Frame(1.0 / 60);
  EXPECT_FALSE(Pulsing()) << "the answer coming no longer fits the board";
  EXPECT_FLOAT_EQ(BulbScale(), 1.0f);

  release_ = true;
  // Waits the work out before looking; otherwise "not showing" could just mean that the answer had
  // not arrived yet.
  for (int i = 0; i < 60000 && hints_->Thinking(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    scene_.Frame(1.0 / 60);
  }
  EXPECT_FALSE(hints_->Thinking());
  EXPECT_FALSE(hints_->Showing()) << "nothing stale shows";
  EXPECT_EQ(game_->hintsUsed, 0) << "and nothing is counted";
}

}  // namespace
}  // namespace tb::test
